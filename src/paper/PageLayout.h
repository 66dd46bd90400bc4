#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// The one page layout of every written paper and key, shared by the Word and the PDF writer.
// Lengths are in twips (1/20 point), Word's own unit: A4 portrait with Word's ordinary margins.
inline constexpr int kPageWidthTwips = 11906;
inline constexpr int kPageHeightTwips = 16838;
inline constexpr int kMarginTopTwips = 1440;
inline constexpr int kMarginBottomTwips = 1440;
inline constexpr int kMarginLeftTwips = 1800;
inline constexpr int kMarginRightTwips = 1800;
// From the page's bottom edge to the bottom of the footer line.
inline constexpr int kFooterDistanceTwips = 992;

// The distance between the default tab stops (two characters of the Chinese body size).
inline constexpr int kTabStopTwips = 420;

// Type sizes in points.
inline constexpr int kTitlePoints = 16;
inline constexpr int kBodyPoints = 12;
inline constexpr int kFooterPoints = 9;

// The Song face for Chinese text and the face beside it for Latin text.
inline constexpr std::string_view kEastAsianFont = "宋体";
inline constexpr std::string_view kEastAsianFontAltName = "SimSun";
inline constexpr std::string_view kLatinFont = "Times New Roman";

// The footer's words around the page number and the page count: "第 " X " 页 共 " Y " 页".
inline constexpr std::string_view kFooterBeforePage = "第 ";
inline constexpr std::string_view kFooterBetween = " 页 共 ";
inline constexpr std::string_view kFooterAfterCount = " 页";

// The footer line of page `page` of `pageCount`, e.g. "第 1 页 共 3 页".
std::string pageFooter(int page, int pageCount);

} // namespace tesvora::paper

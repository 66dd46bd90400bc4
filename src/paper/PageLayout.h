#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// The page layouts of every written paper and key, shared by the Word and the PDF writer.
// Lengths are in twips (1/20 point), Word's own unit.

// The sheet a paper is printed on.
enum class PageSize {
    A4Portrait, // the default: one column with Word's ordinary margins
    A3Landscape, // two columns side by side, the common format of printed exams
};

// What the teacher chose for the pages: the sheet and whether a binding line runs down the left margin.
struct PageSetup {
    PageSize size = PageSize::A4Portrait;
    bool bindingLine = false; // the dashed 密封线 with 学校/班级/姓名/考号 along it

    bool operator==(const PageSetup&) const = default;
};

// The page of a setup in twips: sheet, margins, text columns and, with a binding line, its strip.
struct PageGeometry {
    int width = 0;
    int height = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int marginLeft = 0;
    int marginRight = 0;
    int columns = 1;
    int columnGap = 0; // between two text columns
    // With a binding line: where the labels' strip and the dashed line lie, from the page's left edge.
    int bindingLabelsLeft = 0;
    int bindingLabelsWidth = 0;
    int bindingLineX = 0;

    // The width of one text column; never below one twip.
    int columnWidth() const;
};

// The geometry of `setup`: A4 portrait 11906 × 16838 with margins 1440 top and bottom and 1800 at
// the sides; A3 landscape 23811 × 16838 with 1134 margins and two columns 1701 apart. A binding
// line widens the left margin to 2551 for its strip.
PageGeometry pageGeometry(const PageSetup& setup);

// From the page's bottom edge to the bottom of the footer line.
inline constexpr int kFooterDistanceTwips = 992;

// The distance between the default tab stops (two characters of the Chinese body size).
inline constexpr int kTabStopTwips = 420;

// Type sizes in half points, Word's unit: the title 16 pt, the body 10.5 pt (五号), the footer 9 pt.
inline constexpr int kTitleHalfPoints = 32;
inline constexpr int kBodyHalfPoints = 21;
inline constexpr int kFooterHalfPoints = 18;

// Line spacing as Word counts it, in 240ths of a single line: 1.3 lines.
inline constexpr int kLineSpacing = 312;

// Space before a question's first line (about half a line) and before a section heading.
inline constexpr int kQuestionSpaceTwips = 120;
inline constexpr int kHeadingSpaceTwips = 240;

// The Song face for Chinese text and the face beside it for Latin text.
inline constexpr std::string_view kEastAsianFont = "宋体";
inline constexpr std::string_view kEastAsianFontAltName = "SimSun";
inline constexpr std::string_view kLatinFont = "Times New Roman";

// The footer's words around the page number and the page count: "第 " X " 页 共 " Y " 页".
inline constexpr std::string_view kFooterBeforePage = "第 ";
inline constexpr std::string_view kFooterBetween = " 页 共 ";
inline constexpr std::string_view kFooterAfterCount = " 页";

// What is written along the binding line, reading upwards from the bottom of the page.
inline constexpr std::string_view kBindingLabels
    = "学校：____________  班级：____________  姓名：____________  考号：____________";
// The words on the binding line itself.
inline constexpr std::string_view kBindingLineWords = "密　封　线　内　不　要　答　题";

// The footer line of page `page` of `pageCount`, e.g. "第 1 页 共 3 页".
std::string pageFooter(int page, int pageCount);

} // namespace tesvora::paper

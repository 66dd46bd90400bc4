#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/TypePress.h"

namespace tesvora::bank {

// The sections a "--by-type" setting asks for, in the order written: "单选题=10x2,多选题=5x4" (a type,
// "=", a count, and "x" (or "X", "×", "*") with each question's score, up to one decimal); a type
// without a score ("简答题=2") takes each question's score from the bank. Types are merged as
// mergedTypeName does ("单选" is 单选题); commas may be full-width. Nothing, with a sentence naming the
// part at fault in `error`, for an empty setting, a part without "=", a blank type, a count that is
// not a whole number, or a score that is not a number above 0.
std::optional<std::vector<SectionRequest>> parseSectionRequests(std::string_view setting, std::string& error);

// `requests` as a "--by-type" setting that parseSectionRequests reads back to them: "单选题=10x2,简答题=2",
// the scores in points; requests with a count of 0, which draw nothing, left out.
std::string sectionRequestsText(const std::vector<SectionRequest>& requests);

} // namespace tesvora::bank

#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <string>
#include <vector>

namespace tesvora::paper {

// The bytes of a Word document (.docx) laying out `blocks` on pages of `setup`: the title
// centred, bold and larger; paragraphs with their space before and bold as the blocks say; a
// grid as a table of equal columns without borders filling the text column (A3: two text
// columns); the body in 10.5 pt with lines 1.3 apart, Chinese in the Song face and Latin text in
// a serif face beside it; "第 X 页 共 Y 页" centred in the footer; with a binding line, a strip in
// the left margin of every page holding kBindingLabels written upwards beside a dashed line. The
// first title block is also the document's title. No blocks give a document with one empty
// paragraph. Throws std::runtime_error only when the zip library cannot build the package in memory.
std::string docxDocument(const std::vector<Block>& blocks, const PageSetup& setup = {});

} // namespace tesvora::paper

#pragma once

#include "AnswerKey.h"
#include "ExamBlocks.h"
#include "PageLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper {

// A paper or an answer key as a save writes it: the text for the text formats, the blocks for
// the Word and PDF writers.
struct WrittenDocument {
    std::string text;
    std::vector<Block> blocks;
};

// The paper `text` (UTF-8, any line ends) to be written on pages of `setup`: the text as it is,
// and its blocks (paperBlocks) for the width of the setup's text column.
WrittenDocument paperDocument(std::string_view text, const PageSetup& setup);

// The answer key to be written: answerKeyText and answerKeyBlocks.
WrittenDocument keyDocument(const AnswerKey& key);

} // namespace tesvora::paper

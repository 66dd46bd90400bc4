#include "WrittenDocument.h"

namespace tesvora::paper {

WrittenDocument paperDocument(std::string_view text, const PageSetup& setup)
{
    return { std::string(text), paperBlocks(text, pageGeometry(setup).columnWidth()) };
}

WrittenDocument keyDocument(const AnswerKey& key)
{
    return { answerKeyText(key), answerKeyBlocks(key) };
}

} // namespace tesvora::paper

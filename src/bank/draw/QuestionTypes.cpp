#include "draw/QuestionTypes.h"

#include "draw/OptionText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tesvora::bank {

namespace {

// Each merged type with the spellings banks use for it, compared after folding (see foldedWord).
const std::array<std::pair<std::string_view, std::vector<std::string_view>>, 5> kSpellings = { {
    { "单选题", { "单选", "单选题", "单项选择", "单项选择题", "单择题", "sc", "single", "singlechoice" } },
    { "多选题", { "多选", "多选题", "多项选择", "多项选择题", "mc", "multiple", "multiplechoice", "multi" } },
    { "判断题", { "判断", "判断题", "是非", "是非题", "tf", "truefalse", "judge", "judgment", "judgement" } },
    { "填空题", { "填空", "填空题", "fill", "fillblank", "blank" } },
    { "简答题", { "简答", "简答题", "问答", "问答题", "essay", "shortanswer" } },
} };

// Answers and options that say true or false.
constexpr std::array<std::string_view, 14> kTrueFalse
    = { "对", "错", "√", "×", "✓", "✔", "✗", "✘", "正确", "错误", "t", "f", "true", "false" };
// Options of a true-or-false question may also read yes and no.
constexpr std::array<std::string_view, 2> kYesNo = { "是", "否" };

// Pairs that may enclose a cell's text: quotes written round every field, JSON lists, brackets.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kEnclosing = { { { "'", "'" }, { "\"", "\"" },
    { "“", "”" }, { "‘", "’" }, { "[", "]" }, { "【", "】" }, { "(", ")" }, { "（", "）" } } };

// Between the letters of a multiple answer.
constexpr std::array<std::string_view, 8> kLetterSeparators = { ",", "，", "、", ";", "；", "/", "|", "\"" };

constexpr char kLastChoiceLetter = 'H';

std::string_view unwrapped(std::string_view text)
{
    text = trimmedCell(text);
    for (bool again = true; again;) {
        again = false;
        for (const auto& [open, close] : kEnclosing) {
            if (text.size() >= open.size() + close.size() && text.starts_with(open) && text.ends_with(close)) {
                text = trimmedCell(text.substr(open.size(), text.size() - open.size() - close.size()));
                again = true;
            }
        }
    }
    return text;
}

// `text` with full-width Latin letters as ASCII, ASCII in lower case, spaces, "_" and "-" left out.
std::string foldedWord(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto last = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (byte == 0xEF && next == 0xBC && last >= 0xA1 && last <= 0xBA) { // Ａ..Ｚ
            out += char('a' + (last - 0xA1));
            i += 2;
        } else if (byte == 0xEF && next == 0xBD && last >= 0x81 && last <= 0x9A) { // ａ..ｚ
            out += char('a' + (last - 0x81));
            i += 2;
        } else if (byte != ' ' && byte != '_' && byte != '-') {
            out += byte < 0x80 ? char(std::tolower(byte)) : char(byte);
        }
    }
    return out;
}

template <std::size_t N> bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool isTrueFalse(std::string_view text)
{
    return isOneOf(foldedWord(unwrapped(text)), kTrueFalse);
}

// An option's text after the letter it writes itself ("B、错误" → "错误"; a bare "C" → "").
std::string optionWord(std::string_view text, char letter)
{
    const std::string folded = foldedWord(unwrapped(text));
    const char lower = char(std::tolower(letter));
    if (folded.size() == 1 && folded[0] == lower)
        return {};
    if (!hasOwnLetter(trimmedCell(text), letter))
        return folded;
    const std::size_t letterAt = folded.find(lower);
    std::string_view rest = std::string_view(folded).substr(letterAt + 1);
    for (std::string_view mark : { ".", "．", "、", ":", "：", ")", "）" }) {
        if (rest.starts_with(mark)) {
            rest.remove_prefix(mark.size());
            break;
        }
    }
    return std::string(rest);
}

// The answer's choice letters, lower case, when it is nothing but letters A–H and separators.
std::string choiceLetters(std::string_view answer)
{
    std::string letters;
    std::string folded = foldedWord(answer);
    for (std::string_view separator : kLetterSeparators) {
        for (std::size_t at = folded.find(separator); at != std::string::npos; at = folded.find(separator))
            folded.erase(at, separator.size());
    }
    for (const char c : folded) {
        if (c < 'a' || c > char(std::tolower(kLastChoiceLetter)))
            return {};
        letters += c;
    }
    return letters;
}

std::size_t optionsWithText(const std::vector<std::string>& options)
{
    return std::size_t(
        std::count_if(options.begin(), options.end(), [](const std::string& o) { return !trimmedCell(o).empty(); }));
}

// Whether the answer names one of the options by its number ("3" of four) or writes out the text of
// exactly one of them, as banks do that keep no letters.
bool namesOneOption(std::string_view answer, const std::vector<std::string>& options)
{
    const std::size_t withText = optionsWithText(options);
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9')
        return withText >= 2 && std::size_t(answer[0] - '0') <= withText;
    const std::string folded = foldedWord(answer);
    std::size_t same = 0;
    for (std::size_t i = 0; i < options.size() && i < std::size_t(kMaxOptions); ++i)
        same += optionWord(options[i], optionLetter(int(i))) == folded ? 1 : 0;
    return same == 1;
}

} // namespace

bool onlyTrueFalseOptions(const std::vector<std::string>& options)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.size() && i < std::size_t(kMaxOptions); ++i) {
        std::string word = optionWord(options[i], optionLetter(int(i)));
        if (!word.empty())
            words.push_back(std::move(word));
    }
    auto trueFalse = [](const std::string& w) { return isOneOf(w, kTrueFalse) || isOneOf(w, kYesNo); };
    return words.size() == 2 && std::all_of(words.begin(), words.end(), trueFalse);
}

std::string mergedTypeName(std::string_view cell)
{
    const std::string_view text = unwrapped(cell);
    if (text.empty() || std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const std::string folded = foldedWord(text);
    for (const auto& [merged, spellings] : kSpellings) {
        if (std::find(spellings.begin(), spellings.end(), folded) != spellings.end())
            return std::string(merged);
    }
    return std::string(text);
}

std::string typeFromAnswer(std::string_view answer, const std::vector<std::string>& options)
{
    const std::string_view text = unwrapped(answer);
    if (text.empty())
        return std::string(kOtherType);
    const std::string folded = foldedWord(text);
    if (isTrueFalse(text) && !(folded == "f" && optionsWithText(options) >= 6))
        return "判断题";
    const std::string letters = choiceLetters(text);
    if (letters.size() >= 2)
        return "多选题";
    if (letters.size() == 1)
        return onlyTrueFalseOptions(options) ? "判断题" : "单选题";
    for (char letter = 'A'; letter <= kLastChoiceLetter; ++letter) {
        if (hasOwnLetter(text, letter))
            return isTrueFalse(optionWord(text, letter)) ? "判断题" : "单选题";
    }
    if (namesOneOption(text, options))
        return onlyTrueFalseOptions(options) ? "判断题" : "单选题";
    return std::string(kOtherType);
}

} // namespace tesvora::bank

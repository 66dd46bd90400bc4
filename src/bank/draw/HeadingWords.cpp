#include "draw/HeadingWords.h"

#include <algorithm>
#include <array>

namespace tesvora::bank {

namespace {

template <std::size_t N> bool isOneOf(std::string_view text, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), text) != words.end();
}

template <std::size_t N> bool containsAny(std::string_view text, const std::array<std::string_view, N>& words)
{
    return std::any_of(
        words.begin(), words.end(), [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

constexpr std::array<std::string_view, 12> kExamineeAnswer = { "用户答案", "考生答案", "考生作答", "我的答案",
    "学生答案", "作答", "作答结果", "useranswer", "myanswer", "studentanswer", "youranswer", "response" };
constexpr std::array<std::string_view, 13> kAnalysis = { "解析", "答案解析", "试题解析", "题目解析", "解题思路", "分析",
    "解答", "详解", "analysis", "explanation", "explain", "explanations", "解释" };
constexpr std::array<std::string_view, 12> kType = { "题型", "类型", "试题类型", "题目类型", "题类", "题型名称",
    "题目题型", "试题题型", "type", "questiontype", "qtype", "answertype" };
constexpr std::array<std::string_view, 10> kDifficulty = { "难度", "题目难度", "试题难度", "难易度", "难易程度",
    "难度系数", "难度等级", "difficulty", "level", "difficultylevel" };
constexpr std::array<std::string_view, 9> kScore
    = { "分值", "分数", "题分", "每题分值", "试题分值", "score", "points", "point", "marks" };
constexpr std::array<std::string_view, 22> kChapter
    = { "章节", "章", "节", "分类", "试题分类", "题目分类", "知识点", "所属章节", "归属章", "归属节", "类别", "科目",
          "课程", "所属题库", "题库", "专业", "category", "chapter", "section", "topic", "knowledgepoint", "subject" };
constexpr std::array<std::string_view, 15> kNumber = { "序号", "编号", "题号", "序", "题目编号", "试题编号", "题目序号",
    "id", "no", "number", "num", "xuhao", "index", "questionid", "qid" };
constexpr std::array<std::string_view, 15> kAnswer = { "正确答案", "答案", "参考答案", "标准答案", "正确选项",
    "试题答案", "参考答案与评分标准", "题目答案", "正确答案选项", "答", "correct", "key", "true", "right", "solution" };
constexpr std::array<std::string_view, 28> kQuestion
    = { "题目", "题干", "问题", "试题内容", "题干内容", "试题", "试题文本", "提问", "题目内容", "题面", "试题题干",
          "题目名称", "试题名称", "内容", "题目描述", "题目文本", "question", "questioncontent", "questiontitle",
          "questiontext", "questionname", "qstem", "stem", "title", "content", "text", "body", "prompt" };
constexpr std::array<std::string_view, 8> kOptionsCell
    = { "选项", "选择项", "选项内容", "备选项", "options", "option", "optioncontent", "choices" };
constexpr std::array<std::string_view, 6> kOptionWords = { "选项", "项目", "选择", "项", "option", "choice" };
constexpr std::array<std::string_view, 12> kTypeWords
    = { "选", "判断", "是非", "对错", "填空", "简答", "问答", "论述", "计算", "名词解释", "案例", "综合" };

// `text` with full-width forms and the ideographic space as ASCII, ASCII letters in lower case and
// the characters that only space words out (space, tab, line breaks, "_", "-") left out.
std::string folded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t ascii = byte;
        if (byte == 0xE3 && text.substr(i, 3) == "\u3000") {
            ascii = ' ';
            i += 2;
        } else if (byte == 0xEF && i + 2 < text.size()) {
            const char32_t cp = ((byte & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6)
                | (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                ascii = cp - 0xFF01 + '!';
                i += 2;
            }
        }
        if (ascii >= 0x80) {
            out += text[i];
            continue;
        }
        if (ascii == ' ' || ascii == '\t' || ascii == '\r' || ascii == '\n' || ascii == '_' || ascii == '-')
            continue;
        out += char((ascii >= 'A' && ascii <= 'Z') ? ascii - 'A' + 'a' : ascii);
    }
    return out;
}

bool dropSuffix(std::string& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.resize(text.size() - suffix.size());
    return true;
}

// Drops a trailing "(…)", "[…]" or "【…】"; a text that is nothing else keeps what is inside.
bool dropBracketedNote(std::string& text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kBrackets
        = { { { "(", ")" }, { "[", "]" }, { "【", "】" } } };
    for (const auto& [open, close] : kBrackets) {
        const std::size_t at = text.rfind(open);
        if (!text.ends_with(close) || at == std::string::npos)
            continue;
        text = at == 0 ? text.substr(open.size(), text.size() - open.size() - close.size()) : text.substr(0, at);
        return true;
    }
    return false;
}

bool isLatin(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// The 0-based option a heading such as "a", "选项b", "c选项", "optiond", "qa" or "选项3" names; -1 for none.
int optionIndex(std::string_view text)
{
    for (std::string_view word : kOptionWords) {
        if (text.starts_with(word) && text.size() > word.size()) {
            const std::string_view rest = text.substr(word.size());
            if (rest.find_first_not_of("0123456789") == std::string_view::npos && rest.size() <= 2) {
                const int number = std::stoi(std::string(rest));
                return number >= 1 && number <= kMaxOptions ? number - 1 : -1;
            }
            text = rest;
            break;
        }
        if (text.ends_with(word) && text.size() > word.size()) {
            text.remove_suffix(word.size());
            break;
        }
    }
    if (text.size() == 2 && text[0] == 'q')
        text.remove_prefix(1);
    if (text.size() != 1 || text[0] < 'a' || text[0] >= 'a' + kMaxOptions)
        return -1;
    return text[0] - 'a';
}

// The role of a heading already normalised; Unused when it names none.
ColumnRole roleOfNormalized(std::string_view text)
{
    if (text.empty() || isOneOf(text, kExamineeAnswer))
        return {};
    if (const int option = optionIndex(text); option >= 0)
        return { Role::Option, option };
    if (isOneOf(text, kOptionsCell))
        return { Role::OptionsCell };
    if (isOneOf(text, kAnalysis) || text.find("解析") != std::string_view::npos)
        return { Role::Analysis };
    if (isOneOf(text, kType) || (isLatin(text) && text.find("type") != std::string_view::npos))
        return { Role::Type };
    if (isOneOf(text, kDifficulty))
        return { Role::Difficulty };
    if (isOneOf(text, kScore))
        return { Role::Score };
    if (isOneOf(text, kChapter))
        return { Role::Chapter };
    if (isOneOf(text, kNumber))
        return { Role::Number };
    if (isOneOf(text, kAnswer) || text.find("正确答案") != std::string_view::npos
        || (isLatin(text) && text.find("answer") != std::string_view::npos))
        return { Role::Answer };
    if (isOneOf(text, kQuestion) || text.find("题干") != std::string_view::npos)
        return { Role::Question };
    if (isLatin(text) && text.size() > 1 && text[0] == 'q')
        return roleOfNormalized(text.substr(1)); // "qnumber", "qtrue": a field-name prefix
    return {};
}

} // namespace

std::string normalizedHeading(std::string_view heading)
{
    std::string text = folded(heading);
    while (text.starts_with('*'))
        text.erase(0, 1);
    for (bool dropped = true; dropped && !text.empty();) {
        dropped = dropSuffix(text, ":") || dropSuffix(text, ".") || dropSuffix(text, "、") || dropBracketedNote(text);
    }
    return text;
}

ColumnRole roleOfHeading(std::string_view heading)
{
    // Headings are short; a long text in the heading row is a note or an instruction, whatever words it uses.
    constexpr std::size_t kLongestHeading = 60;
    // A longer cell is not folded at all, so rows of huge cells cost little to search for the headings.
    if (heading.size() > kMaxHeadingCellBytes)
        return {};
    const std::string text = normalizedHeading(heading);
    return text.size() > kLongestHeading ? ColumnRole {} : roleOfNormalized(text);
}

bool looksLikeQuestionType(std::string_view cell)
{
    const std::string text = folded(cell);
    if (text.empty())
        return false;
    return (isLatin(text) && text.size() <= 3) || containsAny(text, kTypeWords);
}

} // namespace tesvora::bank

/*
 * Builds the PressError values that a press stops with: each pairs a PressErrorCode with a Chinese
 * sentence that names the sheet, row, column or type at fault and the setting to change. Every
 * function goes through one helper that wraps the error as tl::unexpected, so callers can return
 * it directly as the failed result. Several distinct situations share a code, NoAnswerHeading or
 * BadSectionRequest, and differ only in their message.
 */
#include "draw/PressErrors.h"

#include "draw/ColumnRoles.h"

namespace tesvora::bank::press {

namespace {

// Enough names to find the right tab without a message taller than the screen.
constexpr size_t kSheetsListed = 20;

// Wraps the code and message so a press returning an expected type can `return` the result as its
// failure.
tl::unexpected<PressError> fail(PressErrorCode code, std::string message)
{
    return tl::unexpected<PressError>(PressError { code, std::move(message) });
}

// Sheet and type names are set in Chinese curly quotation marks, matching the quoting of interface
// labels in the messages.
std::string quoted(const std::string& name)
{
    return "“" + name + "”";
}

} // namespace

tl::unexpected<PressError> noBank()
{
    return fail(PressErrorCode::NoBank, "请先在“题库选择”中双击选择题库文件。");
}

tl::unexpected<PressError> cannotOpen(const std::string& path, const std::string& reason)
{
    return fail(PressErrorCode::Unreadable, "无法打开题库：" + path + "\n" + reason + "。");
}

tl::unexpected<PressError> noSuchSheet(std::int32_t number, const std::vector<std::string>& sheetNames)
{
    const std::string count = std::to_string(sheetNames.size());
    std::string message = "题库中没有第 " + std::to_string(number) + " 张表格。这个题库共有 " + count + " 张表格：";
    // Lists at most kSheetsListed names, each prefixed by its 1-based number and separated by "、".
    // With 25 sheets, names 1 to 20 are listed, "等" is appended, and the count and the allowed
    // range still say 25.
    for (size_t i = 0; i < sheetNames.size() && i < kSheetsListed; ++i)
        message += (i == 0 ? "" : "、") + std::to_string(i + 1) + quoted(sheetNames[i]);
    if (sheetNames.size() > kSheetsListed)
        message += "等";
    return fail(PressErrorCode::NoSuchSheet, message + "。请在“表格选择”中填写 1 到 " + count + " 之间的数字。");
}

tl::unexpected<PressError> headingRowOutside(std::int32_t row, const std::string& sheetName, int lastRow)
{
    // A sheet with no used row gets its own message, because asking for a row between 1 and 0
    // would make no sense.
    if (lastRow < 1) {
        return fail(PressErrorCode::HeadingRowOutside,
            "表格" + quoted(sheetName) + "是空的，没有表头和题目。请在“表格选择”中选择放有题目的表格。");
    }
    const std::string last = std::to_string(lastRow);
    return fail(PressErrorCode::HeadingRowOutside,
        "表头所在行填的是 " + std::to_string(row) + "，而表格" + quoted(sheetName) + "只用到第 " + last
            + " 行。请在“表头所在行”中填写表头所在的行号（1 到 " + last + "）。");
}

tl::unexpected<PressError> noAnswerHeading(std::int32_t row, const std::string& sheetName, int elsewhere)
{
    std::string message = "表格" + quoted(sheetName) + "的第 " + std::to_string(row)
        + " 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。";
    // When another row looks like the heading, its number is suggested directly; otherwise the
    // user is pointed to the column settings as well.
    if (elsewhere > 0) {
        const std::string found = std::to_string(elsewhere);
        message += "第 " + found + " 行像是表头，请在“表头所在行”中填写 " + found + "。";
    } else {
        message += "请在“表头所在行”中填写表头所在的行号，或按“列设置…”指出各列是什么。";
    }
    return fail(PressErrorCode::NoAnswerHeading, message);
}

tl::unexpected<PressError> noQuestionColumn(std::int32_t row, const std::string& sheetName, int answerColumn)
{
    // Shares the NoAnswerHeading code, so callers that branch on the code treat a missing question
    // column like a missing answer column.
    return fail(PressErrorCode::NoAnswerHeading,
        "表格" + quoted(sheetName) + "的第 " + std::to_string(row) + " 行中，" + columnName(answerColumn)
            + " 列是答案，但没有找到题干列（如“题目”“题干”）。请按“列设置…”指出题干所在的列。");
}

tl::unexpected<PressError> noQuestionOrAnswerColumn()
{
    return fail(PressErrorCode::NoAnswerHeading, "列设置中须有一列“题干”和一列“答案”。请按“列设置…”补上。");
}

tl::unexpected<PressError> tooMuchText(const std::string& path, const std::string& sheetName)
{
    // With no path yet known, only the sheet is named.
    const std::string where = (path.empty() ? "" : "题库 " + path + " ") + "表格" + quoted(sheetName);
    return fail(PressErrorCode::TooMuchText,
        where + "中抽到的题目文字超过 16 MB，不像是正常的题目。请检查题库，或少抽一些题。");
}

tl::unexpected<PressError> unreadable(const ReadError& error)
{
    return fail(PressErrorCode::Unreadable, error.message());
}

tl::unexpected<PressError> outOfMemory(const std::string& path)
{
    return fail(
        PressErrorCode::OutOfMemory, "内存不足，无法读取题库：" + path + "。请关闭其他程序后再试，或换用较小的题库。");
}

tl::unexpected<PressError> noSuchType(const std::string& type, const std::string& sheetName, const std::string& types)
{
    return fail(PressErrorCode::BadSectionRequest,
        "表格" + quoted(sheetName) + "中没有题型" + quoted(type) + "的题目。"
            + (types.empty() ? "这张表格中没有可抽的题目。" : "这张表格有：" + types + "。"));
}

tl::unexpected<PressError> tooFewOfType(const std::string& type, int left, int onPaper, int asked)
{
    // The count of questions already on the paper is mentioned only when there are some,
    // explaining why fewer are left than the bank holds.
    const std::string already = onPaper > 0 ? "（另有 " + std::to_string(onPaper) + " 题已在试卷上）" : "";
    return fail(PressErrorCode::BadSectionRequest,
        "题型" + quoted(type) + "只剩 " + std::to_string(left) + " 题" + already + "，不够抽 " + std::to_string(asked)
            + " 题。请少抽一些。");
}

tl::unexpected<PressError> typeTwice(const std::string& type)
{
    return fail(PressErrorCode::BadSectionRequest, "题型" + quoted(type) + "写了两次，每种题型只能写一次。");
}

tl::unexpected<PressError> noScoreForType(const std::string& type)
{
    return fail(
        PressErrorCode::BadSectionRequest, "题型" + quoted(type) + "的题目在题库中没有分值，请写出每题的分值。");
}

tl::unexpected<PressError> nothingAsked()
{
    return fail(PressErrorCode::BadSectionRequest, "没有要抽的题目：请至少给一种题型填上题数。");
}

} // namespace tesvora::bank::press

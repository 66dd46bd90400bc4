#include "csv/CsvEncoding.h"

#include <algorithm>

#include <unicode/ustring.h>

#include "common/TextDecoding.h"

namespace tesvora::bank {

namespace {

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// Files are capped far below ICU's int32_t lengths.
bool isValidUtf8(std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), int32_t(bytes.size()), &status);
    return status != U_INVALID_CHAR_FOUND && status != U_ILLEGAL_CHAR_FOUND;
}

// Text with NUL bytes, or where control characters are more than a tenth of the start, is no csv.
bool looksBinary(std::string_view text)
{
    const std::string_view head = text.substr(0, 65536);
    size_t controls = 0;
    for (const char c : head) {
        if (c == '\0')
            return true;
        if ((unsigned char)c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            ++controls;
    }
    return controls * 10 > head.size();
}

bool between(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// How the non-ASCII bytes pair up when read as GBK/GB18030.
struct GbkPairs {
    size_t common = 0; // GB2312's region (both bytes A1-FE) or a four-byte GB18030 sequence
    size_t rare = 0; // the rest of GBK: a trail byte below A1, often an ASCII letter
    size_t broken = 0; // a byte no GB18030 sequence allows
};

// Counts up to 65,536 non-ASCII sequences: enough to tell, and a large file is not scanned twice.
GbkPairs countGbkPairs(std::string_view bytes)
{
    GbkPairs pairs;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n && pairs.common + pairs.rare + pairs.broken < 65536;) {
        if (b[i] < 0x80) {
            ++i;
        } else if (!between(b[i], 0x81, 0xFE) || i + 1 == n) {
            ++pairs.broken, ++i;
        } else if (between(b[i + 1], 0x30, 0x39)) {
            const bool four = i + 3 < n && between(b[i + 2], 0x81, 0xFE) && between(b[i + 3], 0x30, 0x39);
            ++(four ? pairs.common : pairs.broken);
            i += four ? 4 : 1;
        } else if (between(b[i], 0xA1, 0xFE) && between(b[i + 1], 0xA1, 0xFE)) {
            ++pairs.common, i += 2;
        } else if (between(b[i + 1], 0x40, 0xFE) && b[i + 1] != 0x7F) {
            ++pairs.rare, i += 2;
        } else {
            ++pairs.broken, ++i;
        }
    }
    return pairs;
}

// What the separator and binary checks look at: the first 64 KiB of text in UTF-8. Four times as
// many bytes are decoded to get them, as no charset here shrinks text by more than a quarter.
constexpr size_t kHeadBytes = 65536;
constexpr size_t kHeadSourceBytes = 4 * kHeadBytes;

Expected<CsvBytes> unlessBinary(CsvBytes csv)
{
    if (looksBinary(csv.head))
        return readError(ReadErrorCode::Unsupported, "csv: binary content");
    return csv;
}

CsvBytes decodedCsv(std::string_view text)
{
    CsvBytes csv;
    csv.head = text.substr(0, kHeadBytes);
    csv.bytes = Bytes(text);
    return csv;
}

} // namespace

const char* legacyCharset(std::string_view bytes)
{
    // ICU's detector (ucsdet) calls short Chinese text such as "题目,答案" Latin-1, so the choice
    // is made here: Chinese characters are mostly in GB2312's region and never broken, while an
    // accented Latin letter is followed by an ASCII one or a separator.
    const GbkPairs pairs = countGbkPairs(bytes);
    const size_t read = pairs.common + pairs.rare;
    // A broken byte or two is forgiven in a long text: a GBK file cut in its last character stays GBK.
    const bool chinese = pairs.broken * 4 <= read && pairs.common >= pairs.rare;
    return chinese || read + pairs.broken == 0 ? "GB18030" : "windows-1252";
}

Expected<std::string> decodeCsv(std::string bytes)
{
    Decoded text;
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        text = toUtf8(std::string_view(bytes).substr(3), "UTF-8");
    else if (startsWith(bytes, "\xFF\xFE"))
        text = toUtf8(std::string_view(bytes).substr(2), "UTF-16LE");
    else if (startsWith(bytes, "\xFE\xFF"))
        text = toUtf8(std::string_view(bytes).substr(2), "UTF-16BE");
    else if (looksBinary(bytes))
        return readError(ReadErrorCode::Unsupported, "csv: binary content");
    else if (isValidUtf8(bytes))
        text = std::move(bytes);
    else
        text = toUtf8(bytes, legacyCharset(bytes));
    if (!text)
        return readError(ReadErrorCode::Undecodable, "csv: " + text.error());
    if (looksBinary(*text))
        return readError(ReadErrorCode::Unsupported, "csv: binary content");
    return std::move(*text);
}

Expected<CsvBytes> prepareCsv(Bytes file)
{
    const std::string_view bytes = file;
    const bool utf8Bom = startsWith(bytes, "\xEF\xBB\xBF");
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF") || (utf8Bom && !isValidUtf8(bytes.substr(3)))) {
        auto text = decodeCsv(std::string(bytes));
        if (!text)
            return tl::unexpected(text.error());
        return decodedCsv(*text);
    }
    CsvBytes csv;
    csv.start = utf8Bom ? 3 : 0;
    if (!utf8Bom && looksBinary(bytes))
        return readError(ReadErrorCode::Unsupported, "csv: binary content");
    if (!utf8Bom && !isValidUtf8(bytes)) {
        csv.charset = legacyCharset(bytes);
        const size_t source = std::min(bytes.size(), kHeadSourceBytes);
        auto head = toUtf8(bytes.substr(0, source), csv.charset, source == bytes.size());
        if (!head)
            return readError(ReadErrorCode::Undecodable, "csv: " + head.error());
        csv.head = head->substr(0, kHeadBytes);
    } else {
        csv.head = bytes.substr(csv.start, kHeadBytes);
    }
    csv.bytes = std::move(file);
    return unlessBinary(std::move(csv));
}

Expected<CsvBytes> decodeWhole(CsvBytes csv)
{
    if (!csv.charset)
        return csv;
    auto text = toUtf8(csv.text(), csv.charset);
    if (!text)
        return readError(ReadErrorCode::Undecodable, "csv: " + text.error());
    return decodedCsv(*text);
}

} // namespace tesvora::bank

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/TextDecoding.h"

// What web systems' "export to Excel" buttons write: an HTML page holding tables, or an Excel 2003
// XML spreadsheet. Both are text; these helpers tell them from csv and bring them to UTF-8.
namespace tesvora::bank {

enum class WebFormat { None, Html, SpreadsheetMl };

// How far into a file its kind and its declared charset are looked for.
inline constexpr size_t kWebSniffBytes = 64 * 1024;

// Which web format `bytes` starts as, judged by content alone. After an optional BOM, white space and
// comments, an HTML document opens with <!DOCTYPE html, <html, <head, <body, <table, <meta or another
// element pages start with (any case; also after an XML declaration); an Excel 2003 XML workbook has
// the mso-application PI or opens with a Workbook in the spreadsheet namespace. None for the rest.
WebFormat sniffWebFormat(std::string_view bytes);

// An HTML page's bytes as UTF-8: by its BOM, else by the charset a <meta> near the start declares,
// else as UTF-8 when the bytes are valid UTF-8, else as GB18030 (what Chinese systems mean by GBK and
// GB2312). A page declared UTF-8 whose bytes are not is read as GB18030. Malformed bytes become U+FFFD;
// the reason when the text cannot be converted (ICU's data missing, or too large).
Decoded htmlToUtf8(std::string bytes);

// An XML document's bytes in an encoding expat reads (UTF-8, UTF-16 with BOM, ISO-8859-1, US-ASCII)
// come back as they are; one declared in another encoding (GB2312, GBK, windows-1252, …) comes back
// as UTF-8 with its declaration saying so. An encoding nobody knows is left to expat to refuse.
std::string xmlToReadableEncoding(std::string bytes);

} // namespace tesvora::bank

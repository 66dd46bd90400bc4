#pragma once

#include <string>
#include <string_view>

#include "ReadError.h"

namespace tesvora::bank {

// The legacy charset of text that is neither UTF-8 nor marked by a BOM, judged by its first 65,536
// non-ASCII sequences: "GB18030" when its bytes read as Chinese in GBK/GB18030, "windows-1252" when
// they read as Western European text (accented letters between ASCII ones, which in GBK would be
// rare characters or broken sequences). Empty or ASCII text gives "GB18030".
const char* legacyCharset(std::string_view bytes);

// The text of a csv file in UTF-8: by its BOM (UTF-8, UTF-16LE, UTF-16BE), else as UTF-8 when it
// is valid UTF-8, else in legacyCharset(). Unsupported when the bytes look binary; Undecodable, with
// ICU's reason, when the text cannot be converted (as when ICU's data is missing).
Expected<std::string> decodeCsv(std::string bytes);

} // namespace tesvora::bank

#pragma once

#include <string>
#include <string_view>

#include "ReadError.h"
#include "common/Bytes.h"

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

// A csv file's bytes and how they become UTF-8 text, decided as decodeCsv() decides but without
// decoding the bytes where a byte scan can find the rows in them (UTF-8, GB18030, windows-1252:
// their multi-byte characters never hold a quote, separator or line end).
struct CsvBytes {
    Bytes bytes; // the file's bytes, or its text decoded whole (UTF-16, broken UTF-8 after a BOM)
    size_t start = 0; // where the text starts in `bytes`, past a UTF-8 BOM
    const char* charset = nullptr; // the legacy charset of `bytes`; null when they are UTF-8
    std::string head; // the text's first 64 KiB (or all of it) in UTF-8, for sniffing its separator

    std::string_view text() const { return bytes.view().substr(start); }
};

// The bytes of a csv file ready to be read; the errors of decodeCsv().
Expected<CsvBytes> prepareCsv(Bytes file);

// The bytes of `csv` decoded whole to UTF-8, for when a byte scan meets a sequence it cannot size.
Expected<CsvBytes> decodeWhole(CsvBytes csv);

} // namespace tesvora::bank

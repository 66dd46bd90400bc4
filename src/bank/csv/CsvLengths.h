#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tesvora::bank {

// How many bytes text in a legacy charset takes in UTF-8, told by a table of the charset's
// characters that ICU decodes once, so a csv file can be sized cell by cell without decoding it.
// ICU decodes a whole character the same wherever it stands, so the table holds for any text made
// of whole characters; what it does not hold (a broken sequence, a four-byte GB18030 one, whose
// decoding depends on the bytes around it) is left to decoding.
class DecodedLengths {
public:
    // The table of "GB18030" or "windows-1252"; null for any other charset and when ICU cannot
    // decode the charset's characters.
    static const DecodedLengths* of(const char* charset);

    // The UTF-8 bytes `bytes` decode to; nothing when they hold a byte sequence the table lacks.
    std::optional<size_t> utf8Bytes(std::string_view bytes) const;

private:
    static constexpr uint8_t kLead = 0xFF; // a byte starting a two-byte character

    explicit DecodedLengths(const char* charset);
    bool fill(const char* charset, std::string_view sequences, size_t width);

    std::array<uint8_t, 256> m_single {}; // the UTF-8 length of a byte alone, kLead, or 0 when unknown
    std::vector<uint8_t> m_pairs; // [lead * 256 + trail]: the pair's UTF-8 length, 0 when unknown
    bool m_ready = false;
};

} // namespace tesvora::bank

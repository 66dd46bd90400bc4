#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ReadError.h"
#include "common/Bytes.h"

namespace tesvora::bank {

// The shared string table. It keeps the inflated part and where each string lies in it,
// decoding one string only when asked, so a big table costs little beyond its own bytes.
class SharedStrings {
public:
    // The table in the part `xml`; Corrupt for bad XML around the strings (the strings
    // themselves are checked when read) or, in a part the quick pass cannot follow, anywhere.
    static Expected<SharedStrings> parse(Bytes xml);

    // String `index` as the cell shows it; "" when there is no such string; Corrupt when the
    // string is damaged (bad XML, an undefined entity).
    Expected<std::string> at(long long index) const;

    // As at(), written into `out` with its capacity kept; `out` is unspecified on an error.
    Expected<void> assignTo(long long index, std::string& out) const;

    size_t size() const { return m_spans.size(); }

private:
    struct Span {
        uint32_t begin;
        uint32_t length;
    };
    bool indexRaw();
    Expected<void> decodeAll();
    Expected<std::string> decodeItem(long long index, std::string_view item) const;

    static constexpr uint8_t kUnknown = 0, kNotPlain = 255;

    Bytes m_text;
    std::vector<Span> m_spans;
    // Per raw item, once read by assignTo: where its text starts when written the common way (no
    // decoding needed), kNotPlain otherwise, kUnknown before.
    mutable std::vector<uint8_t> m_plainOpen;
    bool m_raw = true; // spans point at raw <si> elements, decoded on demand
    size_t m_rootEnd = 0; // just past <sst ...>, whose namespaces an item is parsed in
};

} // namespace tesvora::bank

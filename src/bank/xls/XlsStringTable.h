#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The shared string table (SST) of a BIFF8 workbook, which LABELSST cells point into.
namespace tesvora::bank::xls {

class SharedStrings {
public:
    // Finds every string in `segments`, the SST record's data and then each CONTINUE record's
    // after it, which must outlive this table. The table's own count of strings is no more than
    // an upper bound in real files, so the strings are counted as they are found; a string cut
    // short by the end of the records ends the table.
    void index(std::vector<std::string_view> segments);

    size_t size() const { return m_strings.size(); }
    // Whether string `index` (< size()) has no characters.
    bool isEmpty(size_t index) const { return m_strings[index].bound == 0; }
    // No fewer bytes than string `index` (< size()) takes in UTF-8, from its length alone: up to
    // three times its length (twice for 8-bit characters); 0 only for an empty string.
    size_t sizeBound(size_t index) const { return m_strings[index].bound; }
    // String `index` (< size()) in UTF-8.
    std::string text(size_t index) const;
    // The same, appended to `out`.
    void appendText(size_t index, std::string& out) const;

private:
    struct Position {
        uint32_t segment;
        uint16_t at;
        uint32_t bound; // sizeBound()
    };
    std::vector<std::string_view> m_segments;
    std::vector<Position> m_strings;
};

// The UTF-8 of shared strings kept as they are first asked for, so that a string that many cells
// share (an answer letter, a question type) is decoded once in a full read.
class StringCache {
public:
    // String `index` (< strings.size()) of `strings` appended to `out`.
    void appendText(const SharedStrings& strings, size_t index, std::string& out);

private:
    struct Span {
        uint32_t at = kNotYet;
        uint32_t size = 0;
    };
    static constexpr uint32_t kNotYet = UINT32_MAX;
    std::vector<Span> m_spans; // per string, where its text lies in m_text
    std::string m_text;
};

} // namespace tesvora::bank::xls

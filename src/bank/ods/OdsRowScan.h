#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/TagScanner.h"

namespace tesvora::bank {

// What a quick look at one <table:table-row> finds, without parsing its cells.
struct OdsRowFacts {
    int firstCol = 0; // first column with content; 0 when none
    int lastCol = 0; // last column with content
    size_t cells = 0; // cells with content, repeats counted
    bool unsure = false; // a cell the quick look cannot judge: parse the row to know
    bool repeats = false; // a cell with content repeated across columns
    size_t end = 0; // just past the row's end tag
};

// Follows rows tag by tag for the quick pass over content.xml.
class OdsRowScanner {
public:
    OdsRowScanner(std::string_view xml, TagScanner& scanner)
        : m_xml(xml)
        , m_scanner(scanner)
    {
    }

    // Reads a row from just past its start tag (an Open tag) to its end tag; `depth` is how
    // deep the row lies. False on anything unusual (an element that is not a cell, mismatched
    // names, a namespace declaration, nesting past kMaxXmlDepth).
    bool scan(int depth, OdsRowFacts& facts);

private:
    bool readCell(const Tag& cell, bool covered, int depth, bool& unsure, bool& shows);
    bool skipPlainCell(const Tag& cell);

    std::string_view m_xml;
    TagScanner& m_scanner;
    std::vector<std::string_view> m_open; // elements open inside the cell being skipped
};

// Reads the repeat count of attribute `name` (1 when absent) clamped to 1 .. kMaxRows.
// False when it is written in a way only a full parse can read (not plain digits).
bool plainRepeat(std::string_view attributes, std::string_view name, int& count);

// Whether a tag's attributes may declare a namespace, which the quick pass leaves to expat.
inline bool declaresNamespace(std::string_view attributes)
{
    return attributes.find("xmlns") != std::string_view::npos;
}

} // namespace tesvora::bank

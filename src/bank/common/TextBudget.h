#pragma once

#include <cstddef>
#include <string_view>

#include "Limits.h"
#include "ReadError.h"

namespace tesvora::bank {

// Counts the text one sheet expands to where shared strings, repeats and spans are expanded, so a
// reader can refuse the sheet as soon as it passes kMaxSheetTextBytes of text or kMaxRepeatedCells
// cells made by repeating, before the text is made. A value: copy it to try a path and take it back.
class TextBudget {
public:
    // Takes `copies` cells of `bytes` bytes of text each, all but one made by repeating; empty text
    // costs nothing. False once either cap is passed, and on every later call.
    bool take(size_t bytes, size_t copies = 1);

    // Whether a cap was passed.
    bool spent() const { return m_spent; }

    // Bytes and repeated cells taken so far; what passed a cap was not taken.
    size_t bytes() const { return m_bytes; }
    size_t repeatedCells() const { return m_repeated; }

    // TooLarge, naming `what` (the reader and part) and the cap that was passed.
    ReadError error(std::string_view what) const;

private:
    size_t m_bytes = 0;
    size_t m_repeated = 0;
    bool m_spent = false;
    bool m_repeatsPassed = false; // which cap was passed, for the error
};

} // namespace tesvora::bank

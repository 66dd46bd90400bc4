#pragma once

#include <string>
#include <string_view>

namespace tesvora::bank {

// The text of one table cell as a browser shows it: runs of white space collapse to one space, <br> is a
// line break, block elements (<p>, <div>, <li>, …) start lines of their own, and the cell's text is
// trimmed at both ends. A no-break space reads as a plain space.
class HtmlCellText {
public:
    // Text as the parser gives it; inside <pre> its white space is kept as it is.
    void text(std::string_view data, bool preformatted);
    // A <br>: each one is a line break, but none at the start or end of the cell.
    void lineBreak();
    // The start or end of a block element: what follows starts a new line.
    void blockBoundary();
    // The cell's text, cut at kMaxCellBytes; "" for a cell without visible text. Starts a new cell.
    std::string finish();

private:
    void flushPending();

    std::string m_text;
    size_t m_breaks = 0;
    bool m_block = false;
    bool m_space = false;
};

} // namespace tesvora::bank

#pragma once

#include <QPageLayout>

#include <string_view>

class QPagedPaintDevice;

namespace tesvora::print {

// A4 portrait with the margins of the Word writer, in points.
QPageLayout paperPageLayout();

// Paints `text` (UTF-8, any line ends) on `device` as the Word writer lays it out: the first
// line a centred bold title, every further line a paragraph, blank lines kept, Chinese in a
// Song face where one is installed, and "第 X 页 共 Y 页" centred below each page's text. The
// body fills the device's own page layout, so a printer set to other paper still gets it all.
// Characters XML forbids are left out as in the Word writer. The number of pages painted; 0
// when no painter could start on `device`. "" paints one empty page.
int paintPaper(std::string_view text, QPagedPaintDevice& device);

} // namespace tesvora::print

#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <QPageLayout>

#include <vector>

class QPagedPaintDevice;

namespace tesvora::print {

// The page of `setup` in points: A4 portrait or A3 landscape, with the Word writer's margins.
QPageLayout paperPageLayout(const paper::PageSetup& setup);

// Paints `blocks` on `device` as the Word writer lays them out: in the setup's text columns (two
// on A3) filling the device's own paint rectangle, so a printer set to other paper still gets it
// all; the title centred, bold and larger; paragraphs wrapped, with their space before; a grid's
// cells side by side in equal columns, each cell wrapped in its own width and a row kept whole on
// one page; the body 10.5 pt in a Song face where one is installed, lines 1.3 apart;
// "第 X 页 共 Y 页" centred below each page's text; with a binding line, the labels and the dashed
// line in the left margin of every page. The number of pages painted; 0 when no painter could
// start on `device`. No blocks paint one empty page.
int paintBlocks(const std::vector<paper::Block>& blocks, QPagedPaintDevice& device, const paper::PageSetup& setup);

} // namespace tesvora::print

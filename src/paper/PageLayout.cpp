#include "PageLayout.h"

#include <algorithm>

namespace tesvora::paper {

namespace {

constexpr int kA4Width = 11906;
constexpr int kA4Height = 16838;
constexpr int kA3Width = 23811;
constexpr int kA3Margin = 1134; // 2 cm
constexpr int kA3ColumnGap = 1701; // 3 cm
// With a binding line the left margin holds, from the edge: the labels, then the dashed line.
constexpr int kBindingMargin = 2551; // 4.5 cm
constexpr int kBindingLabelsLeft = 794; // 1.4 cm
constexpr int kBindingLabelsWidth = 454; // 0.8 cm, a line of labels
constexpr int kBindingLineX = 1814; // 3.2 cm

} // namespace

int PageGeometry::columnWidth() const
{
    const int text = width - marginLeft - marginRight - (columns - 1) * columnGap;
    return std::max(1, text / std::max(1, columns));
}

PageGeometry pageGeometry(const PageSetup& setup)
{
    PageGeometry page;
    if (setup.size == PageSize::A3Landscape) {
        page.width = kA3Width;
        page.height = kA4Height; // A3's short side is A4's long one
        page.marginTop = page.marginBottom = page.marginLeft = page.marginRight = kA3Margin;
        page.columns = 2;
        page.columnGap = kA3ColumnGap;
    } else {
        page.width = kA4Width;
        page.height = kA4Height;
        page.marginTop = page.marginBottom = 1440;
        page.marginLeft = page.marginRight = 1800;
    }
    if (setup.bindingLine) {
        page.marginLeft = kBindingMargin;
        page.bindingLabelsLeft = kBindingLabelsLeft;
        page.bindingLabelsWidth = kBindingLabelsWidth;
        page.bindingLineX = kBindingLineX;
    }
    return page;
}

std::string pageFooter(int page, int pageCount)
{
    std::string footer(kFooterBeforePage);
    footer.append(std::to_string(page)).append(kFooterBetween);
    footer.append(std::to_string(pageCount)).append(kFooterAfterCount);
    return footer;
}

} // namespace tesvora::paper

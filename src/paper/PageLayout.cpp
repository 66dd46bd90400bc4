#include "PageLayout.h"

namespace tesvora::paper {

std::string pageFooter(int page, int pageCount)
{
    std::string footer(kFooterBeforePage);
    footer.append(std::to_string(page)).append(kFooterBetween);
    footer.append(std::to_string(pageCount)).append(kFooterAfterCount);
    return footer;
}

} // namespace tesvora::paper

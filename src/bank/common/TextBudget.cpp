#include "common/TextBudget.h"

#include <string>

namespace tesvora::bank {

bool TextBudget::take(size_t bytes, size_t copies)
{
    if (m_spent)
        return false;
    if (bytes == 0 || copies == 0)
        return true;
    // Checked by division, so that no product of a hostile count and size can wrap.
    m_repeatsPassed = copies - 1 > kMaxRepeatedCells - m_repeated;
    if (m_repeatsPassed || bytes > (kMaxSheetTextBytes - m_bytes) / copies) {
        m_spent = true;
        return false;
    }
    m_repeated += copies - 1;
    m_bytes += bytes * copies;
    return true;
}

ReadError TextBudget::error(std::string_view what) const
{
    const std::string cap = m_repeatsPassed ? "more than " + std::to_string(kMaxRepeatedCells) + " repeated cells"
                                            : "more than " + std::to_string(kMaxSheetTextBytes) + " bytes of cell text";
    return { ReadErrorCode::TooLarge, std::string(what) + ": " + cap };
}

} // namespace tesvora::bank

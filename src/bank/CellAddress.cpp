#include "CellAddress.h"

#include <charconv>
#include <iterator>

namespace tesvora::bank {

std::string ColumnName(int col)
{
    std::string name;
    while (col > 0) {
        --col;
        name.insert(name.begin(), char('A' + col % 26));
        col /= 26;
    }
    return name;
}

std::string CellAddress(int row, int col)
{
    std::string address;
    AppendCellAddress(address, row, col);
    return address;
}

void AppendCellAddress(std::string& out, int row, int col)
{
    if (row < 1 || col < 1)
        return;
    char letters[8];
    char* first = std::end(letters);
    for (unsigned rest = unsigned(col); rest > 0; rest = (rest - 1) / 26)
        *--first = char('A' + (rest - 1) % 26);
    out.append(first, std::end(letters));
    char digits[12];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), row);
    out.append(std::begin(digits), end);
}

std::optional<CellPosition> ParseCellAddress(std::string_view address)
{
    size_t i = 0;
    if (i < address.size() && address[i] == '$')
        ++i;
    long col = 0;
    size_t letters = 0;
    for (; i < address.size(); ++i, ++letters) {
        char c = address[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        col = col * 26 + (c - 'A' + 1);
        if (col > kMaxCols)
            return std::nullopt;
    }
    if (letters == 0)
        return std::nullopt;
    if (i < address.size() && address[i] == '$')
        ++i;
    long row = 0;
    size_t digits = 0;
    for (; i < address.size(); ++i, ++digits) {
        char c = address[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        row = row * 10 + (c - '0');
        if (row > kMaxRows)
            return std::nullopt;
    }
    if (digits == 0 || row == 0)
        return std::nullopt;
    return CellPosition { int(row), int(col) };
}

} // namespace tesvora::bank

#pragma once

#include <cstddef>

// Every cap the readers keep to, in one place, so that hostile files cost bounded memory and
// time. Real workbooks stay far below each of them.
namespace tesvora::bank {

// Largest row and column any reader accepts (those of current spreadsheet programs).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxCols = 16384;

// Bytes of a workbook file on disk.
inline constexpr size_t kMaxFileBytes = size_t(1) << 30;
// Bytes one zip entry may inflate to.
inline constexpr size_t kMaxInflatedBytes = size_t(1) << 30;
// Inflated bytes per compressed byte a zip entry may declare once it is past kRatioFreeBytes. Real
// workbook parts stay below 35 (a million empty styled rows); a higher ratio is a zip bomb.
inline constexpr size_t kMaxInflateRatio = 100;
inline constexpr size_t kRatioFreeBytes = size_t(32) << 20;
// Bytes of text in one cell; longer text is cut.
inline constexpr size_t kMaxCellBytes = size_t(1) << 20;

// Most sheets a workbook may list. Far above any real bank; a file listing more is refused
// rather than read with sheets shadowing one another.
inline constexpr int kMaxSheets = 4096;

// Deepest element nesting any XML part may have.
inline constexpr int kMaxXmlDepth = 256;

// Most non-empty cells one sheet may hold when read in full into memory.
inline constexpr size_t kMaxSheetCells = size_t(1) << 22;

// Bytes of cell text one sheet may expand to, counting every cell a shared string, a repeat or a
// span fills. A few bytes of markup can name a long string thousands of times; a sheet past this is
// refused as soon as the count passes it, before the text is made. Ten times a 100,000-question bank.
inline constexpr size_t kMaxSheetTextBytes = size_t(64) << 20;
// Bytes of a csv file, refused before it is read past this. A csv sheet keeps the file's bytes (and
// an index of a few bytes a row) instead of its cells' text, so its bytes are held to the budget any
// sheet's text is. A UTF-8 file this size has about as much text, GBK half as much again once decoded.
inline constexpr size_t kMaxCsvBytes = kMaxSheetTextBytes;
// Cells one sheet may gain by repeating a non-empty cell (an ods repeat count); a repeat of an
// empty cell costs nothing and is not counted.
inline constexpr size_t kMaxRepeatedCells = size_t(1) << 20;

// xlsx cell formats kept from the styles part; further ones read as plain numbers.
inline constexpr size_t kMaxCellFormats = size_t(1) << 20;

} // namespace tesvora::bank

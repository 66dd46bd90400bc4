#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ReadError.h"
#include "common/Bytes.h"

struct zip;

namespace tesvora::bank {

// A zip file held in memory, opened read-only. Entries are found and sized by the central
// directory (local headers may differ, as streaming writers leave them); each is checked
// against its declared size and compression ratio before inflating and stopped at its size.
class ZipArchive {
public:
    // The archive over `bytes` (kept inside); Corrupt when it is not a readable zip.
    static Expected<ZipArchive> open(Bytes bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // Whether an entry of this name exists, matched exactly or else ignoring case.
    bool has(std::string_view name) const;

    // The entry inflated in full. Corrupt when missing, damaged (CRC) or inflating to another
    // size than it declares; TooLarge when it declares more than `cap` bytes or, past
    // kRatioFreeBytes, more than kMaxInflateRatio bytes per compressed byte.
    Expected<Bytes> read(std::string_view name, size_t cap) const;

private:
    ZipArchive() = default;

    // The entry's index; -1 when there is none.
    int64_t locate(const std::string& name) const;

    std::unique_ptr<Bytes> m_bytes; // libzip reads from this buffer; it must not move
    zip* m_zip = nullptr;
};

} // namespace tesvora::bank

#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// The BIFF record stream of an xls workbook: records of a 16-bit type, a 16-bit length and that
// many bytes of data, little-endian throughout.
namespace tesvora::bank::xls {

enum RecordType : uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kFormula3 = 0x0206, // BIFF3's FORMULA, which some BIFF5 writers still use
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kFormula4 = 0x0406,
    kBof = 0x0809,
};

static_assert(std::endian::native == std::endian::little, "records are read as they lie in memory");

// The little-endian integer at `at`; 0 when it runs past the data.
inline uint16_t u16(std::string_view data, size_t at)
{
    uint16_t value = 0;
    if (at + 2 <= data.size())
        std::memcpy(&value, data.data() + at, 2);
    return value;
}

inline uint32_t u32(std::string_view data, size_t at)
{
    uint32_t value = 0;
    if (at + 4 <= data.size())
        std::memcpy(&value, data.data() + at, 4);
    else
        value = u16(data, at);
    return value;
}

inline double f64(std::string_view data, size_t at)
{
    double value = 0;
    if (at + 8 <= data.size())
        std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

struct Record {
    uint16_t type = 0;
    size_t offset = 0; // of the record's header in the stream
    std::string_view data;
};

// Walks records from an offset; never reads past the stream.
class RecordReader {
public:
    RecordReader(std::string_view stream, size_t offset)
        : m_stream(stream)
        , m_at(offset)
    {
    }

    // The next record; false at the end of the stream or at a record running past it (see cut()).
    bool next(Record& record)
    {
        // One load for the header and no bounds checks past these two: most of the time of
        // opening a sheet is spent here.
        if (m_at + 4 > m_stream.size())
            return false;
        uint32_t header;
        std::memcpy(&header, m_stream.data() + m_at, 4);
        const size_t size = header >> 16;
        if (m_at + 4 + size > m_stream.size())
            return false;
        record.type = uint16_t(header);
        record.offset = m_at;
        record.data = std::string_view(m_stream.data() + m_at + 4, size);
        // Most cell records (LABELSST, RK) hold 10 bytes. Said as a branch, which the processor
        // predicts, this lets it load the next header before this one's length arrives: the walk
        // is a chain of loads, and this halves its time.
        // (The empty asm keeps the compiler from merging the two ways into one addition.)
        if (size == 10) [[likely]] {
            asm volatile("");
            m_at += 14;
        } else {
            m_at += 4 + size;
        }
        return true;
    }

    // After next() gave false: whether a record was cut short (up to three bytes of padding are no record).
    bool cut() const { return m_at + 4 <= m_stream.size(); }
    size_t offset() const { return m_at; }

private:
    std::string_view m_stream;
    size_t m_at;
};

} // namespace tesvora::bank::xls

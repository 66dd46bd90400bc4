#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tesvora::bank {

// A file part read whole (an inflated xml part, a workbook stream). Unlike a std::string its
// memory is not zero-filled before the part is written into it, and a large one asks the system
// for huge pages: on a fresh part of 60 MB the faults of 4 KB pages cost more than inflating it.
class Bytes {
public:
    Bytes() = default;
    // `size` bytes whose content is unset until written, followed by a '\0' as a std::string's are
    // (code that scans a part may rely on it).
    explicit Bytes(size_t size);
    // A copy of `text`.
    explicit Bytes(std::string_view text);

    // Null only for a default-constructed one, whose read-only data() is "".
    char* data() { return m_data.get(); }
    const char* data() const { return m_data ? m_data.get() : ""; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Keeps the first `size` bytes (and the '\0' after them); a larger `size` changes nothing.
    void truncate(size_t size);

    std::string_view view() const { return { data(), m_size }; }
    operator std::string_view() const { return view(); }

private:
    struct Free {
        void operator()(char* data) const;
    };
    std::unique_ptr<char[], Free> m_data;
    size_t m_size = 0;
};

} // namespace tesvora::bank

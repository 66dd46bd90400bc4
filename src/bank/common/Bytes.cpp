#include "common/Bytes.h"

#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tesvora::bank {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// Memory for `size` bytes, not cleared; huge pages asked for from one huge page up, where the
// system takes the advice (transparent huge pages in "madvise" mode are the common default).
char* allocate(size_t size)
{
    void* data = nullptr;
#ifdef __linux__
    if (size >= kHugePage) {
        const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
        data = std::aligned_alloc(kHugePage, rounded);
        if (data)
            madvise(data, rounded, MADV_HUGEPAGE);
    }
#endif
    if (!data)
        data = std::malloc(size);
    if (!data)
        throw std::bad_alloc();
    return static_cast<char*>(data);
}

} // namespace

void Bytes::Free::operator()(char* data) const
{
    std::free(data);
}

Bytes::Bytes(size_t size)
    : m_data(allocate(size + 1))
    , m_size(size)
{
    m_data[size] = '\0';
}

Bytes::Bytes(std::string_view text)
    : Bytes(text.size())
{
    if (!text.empty())
        std::memcpy(m_data.get(), text.data(), text.size());
}

void Bytes::truncate(size_t size)
{
    if (size < m_size) {
        m_size = size;
        m_data[size] = '\0';
    }
}

} // namespace tesvora::bank

// libFuzzer target: arbitrary bytes as the shared strings part, straight into its reader (no zip),
// every string read back.
#include <algorithm>

#include "xlsx/SharedStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto strings = tesvora::bank::SharedStrings::parse(
        tesvora::bank::Bytes(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!strings)
        return 0;
    size_t total = 0;
    const long long count = std::min<long long>((long long)strings->size(), 100000);
    for (long long i = -1; i <= count; ++i) {
        auto text = strings->at(i);
        total += text ? text->size() : 0;
    }
    return total == size_t(-1); // never true; keeps the reads
}

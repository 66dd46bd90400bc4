// libFuzzer target: arbitrary bytes through the web page reader.
#include "FuzzCommon.h"
#include "Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    touchWorkbook(tesvora::bank::openHtml(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}

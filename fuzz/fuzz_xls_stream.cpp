// libFuzzer target: arbitrary bytes as the BIFF record stream of an xls workbook, without the
// compound file around it, so every run reaches the record reader.
#include "FuzzCommon.h"
#include "xls/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    touchWorkbook(tesvora::bank::openXlsStream(
        tesvora::bank::Bytes(std::string_view(reinterpret_cast<const char*>(data), size))));
    return 0;
}

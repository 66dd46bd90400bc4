// What tesvora-cli and its PDF module agree on. Only C types cross between them, so a module built
// by another compiler, or a stale one, fails plainly instead of misreading a C++ object.
#pragma once

#include <stddef.h>

#ifdef _WIN32
#define TESVORA_PDF_EXPORT __declspec(dllexport)
#else
#define TESVORA_PDF_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Receives the bytes a call gives back: the PDF, or the reason there is none in UTF-8.
typedef void (*TesvoraPdfSink)(void* context, const char* data, size_t size);

// The module's one entry point: lays out the document `bytes` hold (paper::blockBytes) and gives
// its PDF to `sink`. Returns kPdfMade, kPdfFailed after giving the reason to `sink`, or
// kPdfOutOfMemory with nothing given.
typedef int (*TesvoraPdfBytesFunction)(const char* bytes, size_t size, TesvoraPdfSink sink, void* context);

TESVORA_PDF_EXPORT int tesvora_pdf_bytes_v1(const char* bytes, size_t size, TesvoraPdfSink sink, void* context);
}

namespace tesvora::cli {

// The entry point's name; a change to its meaning comes with a new name.
inline constexpr char kPdfEntryName[] = "tesvora_pdf_bytes_v1";

// The module's file name, looked for beside tesvora-cli.
#ifdef _WIN32
inline constexpr wchar_t kPdfModuleFileName[] = L"tesvora-cli-pdf.dll";
#else
inline constexpr char kPdfModuleFileName[] = "tesvora-cli-pdf.so";
#endif

// What the entry point returns.
inline constexpr int kPdfMade = 0;
inline constexpr int kPdfFailed = 1;
inline constexpr int kPdfOutOfMemory = 2;

} // namespace tesvora::cli

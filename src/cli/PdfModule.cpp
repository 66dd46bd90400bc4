// Loading the PDF module on demand: Qt and the libraries it brings cost every start of the
// program about 20 ms of CPU, which only a PDF needs.
#include "PdfModule.h"

#include "BlockBytes.h"
#include "PdfModuleAbi.h"
#include "Utf8Path.h"

#include <filesystem>
#include <new>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tesvora::cli {

namespace {

// The entry point, or why there is none.
using LoadedEntry = tl::expected<TesvoraPdfBytesFunction, std::string>;

// The folder of the running executable, links resolved; empty when the system does not say.
std::filesystem::path executableFolder()
{
#ifdef _WIN32
    std::wstring name(32768, L'\0');
    const DWORD size = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (size == 0 || size >= name.size())
        return {};
    name.resize(size);
    return std::filesystem::path(name).parent_path();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
#endif
}

// `detail` names the module's file.
LoadedEntry cannotLoad(const std::string& detail)
{
    return tl::unexpected("cannot write PDF: its module could not be loaded from beside tesvora-cli (" + detail + ")");
}

// The module is loaded once and stays loaded: unloading Qt before the program ends is not safe.
LoadedEntry loadEntry()
{
    const std::filesystem::path folder = executableFolder();
    if (folder.empty())
        return tl::unexpected(std::string("cannot write PDF: the folder of tesvora-cli is unknown"));
    const std::filesystem::path module = folder / kPdfModuleFileName;
#ifdef _WIN32
    // The module's own folder is searched for the Qt libraries it needs.
    const HMODULE handle = LoadLibraryExW(module.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!handle)
        return cannotLoad(bank::utf8FromPath(module) + ": Windows error " + std::to_string(GetLastError()));
    // Through void(*)(), the one function pointer type every other converts from without a warning.
    const auto entry = reinterpret_cast<TesvoraPdfBytesFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(handle, kPdfEntryName)));
#else
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return cannotLoad(why ? why : bank::utf8FromPath(module));
    }
    const auto entry = reinterpret_cast<TesvoraPdfBytesFunction>(dlsym(handle, kPdfEntryName));
#endif
    if (!entry)
        return cannotLoad(bank::utf8FromPath(module) + " has no " + kPdfEntryName);
    return entry;
}

// What the module gives back, collected here; a failure to hold it is reported after the call,
// as no exception may pass through the module's frames.
struct Received {
    std::string bytes;
    bool outOfMemory = false;
};

void receive(void* context, const char* data, size_t size)
{
    auto* received = static_cast<Received*>(context);
    try {
        received->bytes.append(data, size);
    } catch (const std::bad_alloc&) {
        received->outOfMemory = true;
    }
}

} // namespace

tl::expected<std::string, std::string> modulePdfBytes(
    const paper::WrittenDocument& document, const paper::PageSetup& setup)
{
    static const LoadedEntry entry = loadEntry();
    if (!entry)
        return tl::unexpected(entry.error());
    const std::string input = paper::blockBytes({ document.blocks, setup });
    Received received;
    const int status = (*entry)(input.data(), input.size(), &receive, &received);
    if (status == kPdfOutOfMemory || received.outOfMemory)
        throw std::bad_alloc();
    if (status != kPdfMade)
        return tl::unexpected(received.bytes.empty() ? std::string("the PDF module failed") : received.bytes);
    return std::move(received.bytes);
}

} // namespace tesvora::cli

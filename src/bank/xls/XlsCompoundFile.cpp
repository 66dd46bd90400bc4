#include "xls/XlsCompoundFile.h"

#include <memory>
#include <mutex>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include "Readers.h"
#include "Utf8Path.h"

namespace tesvora::bank {

namespace {

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectDeleter>;

// The stream's bytes; its size is the directory's word, so it is checked against the file's own.
Expected<Bytes> readStream(GsfInput* input, gsf_off_t fileSize)
{
    const gsf_off_t size = gsf_input_size(input);
    if (size < 0 || size > fileSize || size_t(size) > kMaxFileBytes)
        return readError(ReadErrorCode::Corrupt, "xls: workbook stream size " + std::to_string(size));
    Bytes bytes((size_t(size)));
    if (size > 0 && !gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        return readError(ReadErrorCode::Corrupt, "xls: the workbook stream cannot be read");
    return bytes;
}

void ignoreLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) { }

// libgsf reports damaged compound files also as GLib criticals on stderr; the error value says it.
void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        g_log_set_handler(
            "libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), ignoreLog, nullptr);
    });
}

// The index of the child of `ole` named `lowerName` in any case of letters; -1 when there is none.
int childIndex(GsfInfile* ole, const char* lowerName)
{
    const int count = gsf_infile_num_children(ole);
    for (int index = 0; index < count; ++index) {
        const char* name = gsf_infile_name_by_index(ole, index);
        if (name && g_ascii_strcasecmp(name, lowerName) == 0)
            return index;
    }
    return -1;
}

// The first of the workbook's possible stream names present in `ole`.
Expected<WorkbookStream> findWorkbookStream(GsfInfile* ole, gsf_off_t fileSize)
{
    for (const char* name : { "EncryptionInfo", "EncryptedPackage" }) {
        if (GPtr<GsfInput> child { gsf_infile_child_by_name(ole, name) })
            return readError(ReadErrorCode::Encrypted, "password-protected Office Open XML file");
    }
    for (const char* wanted : { "workbook", "book" }) {
        const int index = childIndex(ole, wanted);
        if (index < 0)
            continue;
        GPtr<GsfInput> child { gsf_infile_child_by_index(ole, index) };
        auto bytes
            = child ? readStream(child.get(), fileSize) : readError(ReadErrorCode::Corrupt, "xls: unreadable stream");
        if (!bytes)
            return tl::unexpected(bytes.error());
        return WorkbookStream { wanted[0] == 'w' ? "Workbook" : "Book", std::move(*bytes) };
    }
    return readError(ReadErrorCode::Unsupported, "compound file without a workbook stream");
}

} // namespace

Expected<WorkbookStream> readWorkbookStream(const std::filesystem::path& path)
{
    initGsf();
    GError* error = nullptr;
    // GLib takes file names in UTF-8 on Windows and as they are elsewhere, which is UTF-8 here too.
    GPtr<GsfInput> file(GSF_INPUT(gsf_input_stdio_new(utf8FromPath(path).c_str(), &error)));
    if (!file) {
        const std::string why = error ? error->message : "";
        g_clear_error(&error);
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path) + ": " + why);
    }
    GPtr<GsfInfile> ole(GSF_INFILE(gsf_infile_msole_new(file.get(), &error)));
    g_clear_error(&error);
    if (!ole)
        return readError(ReadErrorCode::Corrupt, "xls: damaged compound file");
    return findWorkbookStream(ole.get(), gsf_input_size(file.get()));
}

} // namespace tesvora::bank

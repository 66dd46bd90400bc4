#include "DocxWriter.h"

#include "DocxParts.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace tesvora::paper {

namespace {

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

// Every entry carries the same time, so the same text always gives the same bytes.
constexpr time_t kEntryTime = 315532800; // 1980-01-01, the earliest a zip entry can hold

[[noreturn]] void fail(const char* what, const char* reason)
{
    throw std::runtime_error(std::string("cannot build the Word package: ") + what + ": " + reason);
}

void addPart(zip_t* archive, const docx::Part& part)
{
    zip_source_t* source = zip_source_buffer(archive, part.xml.data(), part.xml.size(), 0);
    if (!source)
        fail(part.name.c_str(), zip_strerror(archive));
    const zip_int64_t index = zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail(part.name.c_str(), zip_strerror(archive));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0) != 0
        || zip_file_set_mtime(archive, entry, kEntryTime, 0) != 0)
        fail(part.name.c_str(), zip_strerror(archive));
}

// The bytes `buffer` holds once its archive is closed.
std::string bufferBytes(zip_source_t* buffer)
{
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        fail("package", zip_error_strerror(zip_source_error(buffer)));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (read != static_cast<zip_int64_t>(bytes.size()))
        fail("package", zip_error_strerror(zip_source_error(buffer)));
    return bytes;
}

} // namespace

std::string docxDocument(const std::vector<Block>& blocks, const PageSetup& setup)
{
    // The sources read the parts only when the archive closes, so the parts outlive it.
    const std::vector<docx::Part> parts = docx::packageParts(blocks, setup);
    zip_error_t error;
    zip_error_init(&error);
    SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        fail("buffer", zip_error_strerror(&error));
    ArchivePtr archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        fail("archive", zip_error_strerror(&error));
    // The archive takes the buffer over; keep it alive past zip_close to read the bytes.
    zip_source_keep(buffer.get());
    for (const docx::Part& part : parts)
        addPart(archive.get(), part);
    if (zip_close(archive.get()) != 0)
        fail("archive", zip_strerror(archive.get()));
    archive.release();
    return bufferBytes(buffer.get());
}

} // namespace tesvora::paper

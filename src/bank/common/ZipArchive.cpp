/*
 * Opens a zip held in memory through libzip and inflates one entry at a time with its size
 * checked. open() moves the bytes into a heap buffer that libzip reads from, so the buffer's
 * address stays put when the archive itself is moved. The move operations hand over both that
 * buffer and the zip handle and leave the source's handle null, so only one object ever discards
 * it. read() finds the entry with locate(), checks the sizes the central directory declares before
 * opening it, then reads into a buffer one byte longer than declared and rejects any other length.
 */
#include "common/ZipArchive.h"

#include <utility>

#include <zip.h>

#include "Limits.h"

namespace tesvora::bank {

namespace {

// Closes an opened entry when read() returns, on its error paths as well as its success.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Every libzip failure is reported as Corrupt, with libzip's own message appended.
ReadError zipError(zip_error_t* error, const std::string& what)
{
    return ReadError { ReadErrorCode::Corrupt, "zip: " + what + ": " + zip_error_strerror(error) };
}

// TooLarge for a size the reader will not inflate, before anything is inflated.
Expected<void> checkDeclaredSize(const std::string& entry, const zip_stat_t& stat, size_t cap)
{
    // Both sizes must be known, or neither the cap nor the ratio could be checked.
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        return readError(ReadErrorCode::Corrupt, "zip: " + entry + " has no size");
    if (stat.size > cap)
        return readError(ReadErrorCode::TooLarge,
            "zip: " + entry + " declares " + std::to_string(stat.size) + " bytes, past " + std::to_string(cap));
    // Dividing the inflated size cannot overflow the way multiplying the compressed size could;
    // with integer division an entry passes up to kMaxInflateRatio * comp_size + kMaxInflateRatio
    // - 1 bytes.
    if (stat.size > kRatioFreeBytes && stat.size / kMaxInflateRatio > stat.comp_size)
        return readError(ReadErrorCode::TooLarge,
            "zip: " + entry + " would inflate " + std::to_string(stat.comp_size) + " bytes to "
                + std::to_string(stat.size) + " (a zip bomb)");
    return {};
}

} // namespace

Expected<ZipArchive> ZipArchive::open(Bytes bytes)
{
    ZipArchive archive;
    archive.m_bytes = std::make_unique<Bytes>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    // The final 0 tells libzip not to free the data, so the buffer stays owned by m_bytes.
    zip_source_t* source = zip_source_buffer_create(archive.m_bytes->data(), archive.m_bytes->size(), 0, &error);
    if (source == nullptr) {
        ReadError failure = zipError(&error, "buffer");
        // The message is copied into `failure` before zip_error_fini releases the error.
        zip_error_fini(&error);
        return tl::unexpected(failure);
    }
    // No ZIP_CHECKCONS: writers that stream (data descriptors, zero sizes in the local header)
    // and those whose local times differ are read from the central directory, as Excel does.
    archive.m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive.m_zip == nullptr) {
        // When opening fails the source still belongs to this code and is freed here; on success
        // the zip handle takes it over.
        zip_source_free(source);
        ReadError failure = zipError(&error, "open");
        zip_error_fini(&error);
        return tl::unexpected(failure);
    }
    zip_error_fini(&error);
    return archive;
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : m_bytes(std::move(other.m_bytes))
    , m_zip(std::exchange(other.m_zip, nullptr))
{
}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept
{
    if (this != &other) {
        // The current handle is discarded before another is taken; a read-only archive has no
        // changes to write.
        if (m_zip != nullptr)
            zip_discard(m_zip);
        m_zip = std::exchange(other.m_zip, nullptr);
        // The old buffer is released only after the handle reading from it is gone.
        m_bytes = std::move(other.m_bytes);
    }
    return *this;
}

ZipArchive::~ZipArchive()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

int64_t ZipArchive::locate(const std::string& name) const
{
    // Part names are case-insensitive in a package; the exact match is the quick one.
    const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), 0);
    // An exact match such as "[Content_Types].xml" is found first; only a miss pays for the
    // case-insensitive search.
    return index >= 0 ? index : zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
}

bool ZipArchive::has(std::string_view name) const
{
    // The name is copied so libzip gets a NUL-terminated string.
    return locate(std::string(name)) >= 0;
}

Expected<Bytes> ZipArchive::read(std::string_view name, size_t cap) const
{
    const std::string entry(name);
    const int64_t index = locate(entry);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0)
        return readError(ReadErrorCode::Corrupt, "zip: no entry " + entry);
    // Sizes are checked before the entry is opened, so nothing is inflated for an entry that fails
    // them.
    auto declared = checkDeclaredSize(entry, stat, cap);
    if (!declared)
        return tl::unexpected(declared.error());
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(m_zip, zip_uint64_t(index), 0));
    if (!file)
        return readError(ReadErrorCode::Corrupt, "zip: cannot open " + entry + ": " + zip_strerror(m_zip));
    // One byte of room past the declared size shows an entry that inflates further than it says.
    Bytes text(size_t(stat.size) + 1);
    size_t used = 0;
    // zip_fread may return fewer bytes than asked, so it is called until the buffer is full or it
    // reports the end.
    while (used < text.size()) {
        const zip_int64_t got = zip_fread(file.get(), text.data() + used, text.size() - used);
        if (got < 0)
            return readError(ReadErrorCode::Corrupt, "zip: " + entry + ": " + zip_file_strerror(file.get()));
        if (got == 0)
            break;
        used += size_t(got);
    }
    if (used != stat.size)
        return readError(ReadErrorCode::Corrupt,
            "zip: " + entry + " inflates to " + (used > stat.size ? "more" : "fewer") + " bytes than the "
                + std::to_string(stat.size) + " it declares");
    // Drops the unused spare byte; `used` equals the declared size here.
    text.truncate(used);
    return text;
}

} // namespace tesvora::bank

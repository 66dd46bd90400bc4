#include "common/FileOpen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Utf8Path.h"

namespace tesvora::bank {

ReadErrorCode codeForErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return ReadErrorCode::NotFound;
    case EISDIR:
        return ReadErrorCode::NotAFile;
    case EBUSY:
    case ETXTBSY:
        return ReadErrorCode::InUse;
    default:
        return ReadErrorCode::Unreadable;
    }
}

ReadErrorCode codeForWindowsError(unsigned long code)
{
    switch (code) {
    case windows_error::kSharingViolation:
    case windows_error::kLockViolation:
        return ReadErrorCode::InUse;
    case windows_error::kFileNotFound:
    case windows_error::kPathNotFound:
    case windows_error::kInvalidName:
        return ReadErrorCode::NotFound;
    default:
        return ReadErrorCode::Unreadable;
    }
}

Expected<std::ifstream> openForReading(const std::filesystem::path& path)
{
#ifdef _WIN32
    // The C runtime turns a sharing violation into EACCES, the same as a missing permission; the
    // system's own code stays in _doserrno.
    _doserrno = 0;
#endif
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (in)
        return in;
    const int posixError = errno;
#ifdef _WIN32
    const unsigned long windowsError = _doserrno;
    const ReadErrorCode code = windowsError != 0 ? codeForWindowsError(windowsError) : codeForErrno(posixError);
#else
    const ReadErrorCode code = codeForErrno(posixError);
#endif
    return readError(code, utf8FromPath(path) + ": " + std::strerror(posixError));
}

} // namespace tesvora::bank

#pragma once

#include <filesystem>
#include <fstream>

#include "ReadError.h"

namespace tesvora::bank {

// Windows' own codes for a failed open (winerror.h), named here so that their meaning is tested on
// every system.
namespace windows_error {
inline constexpr unsigned long kFileNotFound = 2;
inline constexpr unsigned long kPathNotFound = 3;
inline constexpr unsigned long kAccessDenied = 5;
inline constexpr unsigned long kSharingViolation = 32;
inline constexpr unsigned long kLockViolation = 33;
inline constexpr unsigned long kInvalidName = 123;
} // namespace windows_error

// What an open that failed with the C library's error number `errnoValue` means for the user:
// NotFound for a missing file or folder, NotAFile for a folder, InUse for a busy file, else Unreadable.
ReadErrorCode codeForErrno(int errnoValue);

// What an open that failed with Windows' system error `code` means: InUse for a sharing or lock
// violation (another program holds the file open exclusively), NotFound for a missing file, folder
// or an impossible name, else Unreadable.
ReadErrorCode codeForWindowsError(unsigned long code);

// `path` opened for reading as bytes; on failure NotFound, NotAFile, InUse or Unreadable (see the two
// mappings above, Windows' own code preferred there) with the path and the system's reason.
Expected<std::ifstream> openForReading(const std::filesystem::path& path);

} // namespace tesvora::bank

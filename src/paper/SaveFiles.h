#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace tesvora::paper {

// One file of a save: where it goes and every byte it is to hold.
struct FileToSave {
    std::filesystem::path path;
    std::string bytes;
};

enum class SaveErrorCode {
    FolderMissing, // the folder the file would go in does not exist
    NotAFolder, // what would hold the file is no folder
    FolderNotWritable, // no permission to add a file to the folder
    TargetIsFolder, // the name is a folder's
    ReadOnly, // the file exists and is marked read-only: it is not replaced
    CannotCreate, // the temporary file could not be made
    WriteFailed, // writing stopped part-way, a full disk most often
    CannotReplace, // the written file could not take the old one's place
};

// Why a save failed, for which file.
struct SaveError {
    SaveErrorCode code;
    std::filesystem::path path; // the file as the caller named it
    std::string detail; // the system's own words; "" when it gave none

    // The reason a teacher reads, in Chinese; never empty.
    std::string reason() const;
};

// Saves `files` together: each is written to a temporary beside its target, and only when all are
// written do they take their targets' places, so a failure writes none of them and leaves every
// existing file as it was. An existing target keeps its permissions; a symbolic link keeps
// pointing where it did and the file it points to is replaced; a read-only target is refused.
// The temporaries have no name where the system allows (Linux), so a process killed part-way
// leaves nothing; elsewhere they are named after their target and the process, removed on every
// failure, and those of a process no longer running are removed by the next save beside them.
// Nothing to do for an empty list. The first failure on error.
tl::expected<void, SaveError> saveFiles(const std::vector<FileToSave>& files);

} // namespace tesvora::paper

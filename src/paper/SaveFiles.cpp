#include "SaveFiles.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tesvora::paper {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tesvora-";

tl::unexpected<SaveError> failure(SaveErrorCode code, const fs::path& path, int error = 0)
{
    return tl::unexpected(SaveError { code, path, error != 0 ? std::strerror(error) : "" });
}

// Where writing `path` lands: the file a chain of symbolic links ends at (which need not exist yet).
fs::path finalTarget(fs::path path)
{
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

#ifdef _WIN32
#include "SaveFilesWindows.h"
#else
// The name prefix of the named temporaries of `target`: hidden, and telling what they stand for.
std::string temporaryPrefix(const fs::path& target)
{
    return "." + target.filename().string() + std::string(kTemporaryMark);
}

// Removes the named temporaries of `target` left by processes that no longer run.
void removeStaleTemporaries(const fs::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

// One file being saved: its temporary, open for writing, until it takes the target's place.
class PendingFile {
public:
    PendingFile(const FileToSave& file)
        : m_file(file)
        , m_target(finalTarget(file.path))
    {
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_named.empty())
            ::unlink(m_named.c_str());
    }

    tl::expected<void, SaveError> write()
    {
        if (auto checked = checkTarget(); !checked)
            return checked;
        if (auto opened = openTemporary(); !opened)
            return opened;
        for (size_t done = 0; done < m_file.bytes.size();) {
            const ssize_t n = ::write(m_fd, m_file.bytes.data() + done, m_file.bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return failure(SaveErrorCode::WriteFailed, m_file.path, n < 0 ? errno : ENOSPC);
            done += size_t(n);
        }
        if (m_keepMode && ::fchmod(m_fd, m_mode) != 0)
            return failure(SaveErrorCode::WriteFailed, m_file.path, errno);
        if (::fsync(m_fd) != 0)
            return failure(SaveErrorCode::WriteFailed, m_file.path, errno);
        return {};
    }

    // Gives the written temporary a name in its folder, ready to replace the target.
    tl::expected<void, SaveError> name()
    {
        if (m_named.empty() && !nameTemporary())
            return failure(SaveErrorCode::CannotReplace, m_file.path, errno);
        return {};
    }

    // The named temporary takes the target's place.
    tl::expected<void, SaveError> replace()
    {
        if (::rename(m_named.c_str(), m_target.c_str()) != 0)
            return failure(SaveErrorCode::CannotReplace, m_file.path, errno);
        m_named.clear();
        return {};
    }

private:
    // The folder must take a file; an existing target must be a writable file, whose mode is kept.
    tl::expected<void, SaveError> checkTarget()
    {
        const fs::path folder = m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path();
        struct stat info { };
        if (::stat(folder.c_str(), &info) != 0)
            return failure(
                errno == ENOTDIR ? SaveErrorCode::NotAFolder : SaveErrorCode::FolderMissing, m_file.path, errno);
        if (!S_ISDIR(info.st_mode))
            return failure(SaveErrorCode::NotAFolder, m_file.path);
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return failure(SaveErrorCode::FolderNotWritable, m_file.path, errno);
        if (::stat(m_target.c_str(), &info) != 0)
            return {}; // a new file, made with the usual permissions
        if (S_ISDIR(info.st_mode))
            return failure(SaveErrorCode::TargetIsFolder, m_file.path);
        // No write permission for anyone marks the file read-only, even for root, who may write it.
        if ((info.st_mode & 0222) == 0 || ::access(m_target.c_str(), W_OK) != 0)
            return failure(SaveErrorCode::ReadOnly, m_file.path, EACCES);
        m_keepMode = true;
        m_mode = info.st_mode & 07777;
        return {};
    }

    tl::expected<void, SaveError> openTemporary()
    {
        const fs::path folder = m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path();
        removeStaleTemporaries(m_target);
#ifdef O_TMPFILE
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return {};
#endif
        // A named temporary where the file system has no unnamed ones.
        std::random_device random;
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_named
                = (folder / (temporaryPrefix(m_target) + std::to_string(::getpid()) + "-" + std::to_string(random())))
                      .string();
            m_fd = ::open(m_named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        if (m_fd >= 0)
            return {};
        m_named.clear();
        return failure(SaveErrorCode::CannotCreate, m_file.path, errno);
    }

    // Links the unnamed temporary into the folder under a temporary name, to be renamed over the target.
    bool nameTemporary()
    {
        const fs::path folder = m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path();
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        std::random_device random;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string name
                = (folder / (temporaryPrefix(m_target) + std::to_string(::getpid()) + "-" + std::to_string(random())))
                      .string();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_named = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    const FileToSave& m_file;
    fs::path m_target;
    int m_fd = -1;
    std::string m_named; // the temporary's name while it has one
    bool m_keepMode = false;
    mode_t m_mode = 0;
};
#endif

} // namespace

std::string SaveError::reason() const
{
    switch (code) {
    case SaveErrorCode::FolderMissing:
        return "文件夹不存在";
    case SaveErrorCode::NotAFolder:
        return "所在的路径不是文件夹";
    case SaveErrorCode::FolderNotWritable:
        return "没有在该文件夹中写入的权限";
    case SaveErrorCode::TargetIsFolder:
        return "这个名字已是一个文件夹";
    case SaveErrorCode::ReadOnly:
        return "原有文件是只读的，不能替换";
    case SaveErrorCode::CannotCreate:
        return "无法创建文件";
    case SaveErrorCode::WriteFailed:
        return "写入失败，磁盘可能已满";
    case SaveErrorCode::CannotReplace:
        return "无法替换原有文件，它可能正被其他程序使用";
    }
    return "无法保存文件";
}

tl::expected<void, SaveError> saveFiles(const std::vector<FileToSave>& files)
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileToSave& file : files) {
        pending.push_back(std::make_unique<PendingFile>(file));
        if (auto written = pending.back()->write(); !written)
            return written;
    }
    // Every temporary is named before any replaces its target: a rename in the same folder is
    // what is left to fail.
    for (auto& file : pending) {
        if (auto named = file->name(); !named)
            return named;
    }
    for (auto& file : pending) {
        if (auto replaced = file->replace(); !replaced)
            return replaced;
    }
    return {};
}

} // namespace tesvora::paper

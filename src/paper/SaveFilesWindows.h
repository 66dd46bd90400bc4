// Windows' form of SaveFiles.cpp's PendingFile, included there inside its unnamed namespace, after
// failure() and finalTarget(). Windows has no unnamed temporaries: each is named after its target
// and the process, written through the C runtime's wide calls, and renamed over the target (which
// MoveFileEx does, even while the target is open for reading elsewhere).
// Its system headers are included at the top of SaveFiles.cpp.
#pragma once

// The name prefix of the named temporaries of `target`: hidden by its dot, and telling what it stands for.
std::wstring temporaryPrefix(const fs::path& target)
{
    return L"." + target.filename().wstring() + L".tesvora-";
}

bool processIsRunning(unsigned long pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr)
        return GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    CloseHandle(process);
    return true;
}

// Removes the named temporaries of `target` left by processes that no longer run.
void removeStaleTemporaries(const fs::path& target)
{
    const std::wstring prefix = temporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::wstring name = entry.path().filename().wstring();
        if (!name.starts_with(prefix))
            continue;
        const unsigned long pid = std::wcstoul(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && !processIsRunning(pid))
            fs::remove(entry.path(), error);
    }
}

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
            _close(m_fd);
        std::error_code error;
        if (!m_named.empty())
            fs::remove(m_named, error);
    }

    tl::expected<void, SaveError> write()
    {
        if (auto checked = checkTarget(); !checked)
            return checked;
        if (auto opened = openTemporary(); !opened)
            return opened;
        for (size_t done = 0; done < m_file.bytes.size();) {
            const unsigned chunk = unsigned(std::min<size_t>(m_file.bytes.size() - done, 1u << 30));
            const int n = _write(m_fd, m_file.bytes.data() + done, chunk);
            if (n <= 0)
                return failure(SaveErrorCode::WriteFailed, m_file.path, n < 0 ? errno : ENOSPC);
            done += size_t(n);
        }
        if (_commit(m_fd) != 0 || _close(m_fd) != 0) {
            m_fd = -1;
            return failure(SaveErrorCode::WriteFailed, m_file.path, errno);
        }
        m_fd = -1;
        return {};
    }

    // The temporary has had its name since it was made.
    tl::expected<void, SaveError> name() { return {}; }

    // The named temporary takes the target's place.
    tl::expected<void, SaveError> replace()
    {
        std::error_code error;
        fs::rename(m_named, m_target, error);
        if (error)
            return tl::unexpected(SaveError { SaveErrorCode::CannotReplace, m_file.path, error.message() });
        m_named.clear();
        return {};
    }

private:
    fs::path folder() const { return m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path(); }

    // The folder must exist; an existing target must be a file without the read-only attribute.
    tl::expected<void, SaveError> checkTarget()
    {
        std::error_code error;
        const fs::file_status holder = fs::status(folder(), error);
        if (holder.type() == fs::file_type::not_found)
            return failure(SaveErrorCode::FolderMissing, m_file.path, ENOENT);
        if (holder.type() != fs::file_type::directory)
            return failure(SaveErrorCode::NotAFolder, m_file.path);
        const fs::file_status target = fs::status(m_target, error);
        if (target.type() == fs::file_type::not_found)
            return {};
        if (target.type() == fs::file_type::directory)
            return failure(SaveErrorCode::TargetIsFolder, m_file.path);
        if ((target.permissions() & fs::perms::owner_write) == fs::perms::none)
            return failure(SaveErrorCode::ReadOnly, m_file.path, EACCES);
        return {};
    }

    tl::expected<void, SaveError> openTemporary()
    {
        removeStaleTemporaries(m_target);
        std::random_device random;
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_named = folder()
                / (temporaryPrefix(m_target) + std::to_wstring(_getpid()) + L"-" + std::to_wstring(random()));
            m_fd = _wopen(m_named.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        }
        if (m_fd >= 0)
            return {};
        m_named.clear();
        return failure(
            errno == EACCES ? SaveErrorCode::FolderNotWritable : SaveErrorCode::CannotCreate, m_file.path, errno);
    }

    const FileToSave& m_file;
    fs::path m_target;
    int m_fd = -1;
    fs::path m_named; // the temporary while it exists
};

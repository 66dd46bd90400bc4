// Saving a paper and its key: real files in a scratch folder, every case checking what is on disk
// afterwards, the folder's listing included (no temporary left behind).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveFiles.h"

namespace tesvora::paper {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("tesvora-save-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    fs::path at(const std::string& name) const { return m_folder / name; }

    void put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }

    std::string bytes(const std::string& name) const
    {
        std::ifstream in(at(name), std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        return in ? read.str() : "<missing>";
    }

    // Every name in the folder, hidden ones too.
    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::perms mode(const std::string& name) const { return fs::status(at(name)).permissions(); }

    fs::path m_folder;
};

TEST_F(SaveFilesTest, WritesEveryFileAndReplacesOldOnesWhole)
{
    put("卷.doc", std::string(5000, 'o'));
    ASSERT_TRUE(saveFiles({ { at("卷.doc"), "新" }, { at("答案.txt"), "" } }));
    EXPECT_EQ("新", bytes("卷.doc"));
    EXPECT_EQ("", bytes("答案.txt")) << "an empty file is a file of 0 bytes";
    EXPECT_EQ((std::set<std::string> { "卷.doc", "答案.txt" }), listing());
    EXPECT_TRUE(saveFiles({}));
}

// A failure in any file writes none of them: the first, already written to its temporary, is dropped.
TEST_F(SaveFilesTest, OneFailureWritesNoneAndLeavesOldFilesAsTheyWere)
{
    put("卷.doc", "old paper");
    put("答案.txt", "old key");
    fs::permissions(at("答案.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto saved = saveFiles({ { at("卷.doc"), "new paper" }, { at("答案.txt"), "new key" } });
    ASSERT_FALSE(saved);
    EXPECT_EQ(SaveErrorCode::ReadOnly, saved.error().code);
    EXPECT_EQ(at("答案.txt"), saved.error().path);
    EXPECT_EQ("原有文件是只读的，不能替换", saved.error().reason());
    EXPECT_EQ("old paper", bytes("卷.doc"));
    EXPECT_EQ("old key", bytes("答案.txt"));
    EXPECT_EQ((std::set<std::string> { "卷.doc", "答案.txt" }), listing());
}

TEST_F(SaveFilesTest, FailuresSayWhichFileAndWhy)
{
    put("a file", "");
    fs::create_directory(at("a folder"));
    const struct {
        const char* name;
        fs::path path;
        SaveErrorCode code;
    } cases[] = {
        { "missing folder", at("没有的文件夹/卷.doc"), SaveErrorCode::FolderMissing },
        { "a file for a folder", at("a file/卷.doc"), SaveErrorCode::NotAFolder },
        { "a folder's name", at("a folder"), SaveErrorCode::TargetIsFolder },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto saved = saveFiles({ { c.path, "text" } });
        ASSERT_FALSE(saved);
        EXPECT_EQ(int(c.code), int(saved.error().code));
        EXPECT_EQ(c.path, saved.error().path);
        EXPECT_FALSE(saved.error().reason().empty());
    }
    EXPECT_EQ((std::set<std::string> { "a file", "a folder" }), listing());
}

TEST_F(SaveFilesTest, KeepsTheTargetsPermissions)
{
    put("私.doc", "old");
    fs::permissions(at("私.doc"), fs::perms::owner_read | fs::perms::owner_write);
    put("组.doc", "old");
    fs::permissions(at("组.doc"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
    const mode_t mask = ::umask(022);
    const bool saved = bool(saveFiles({ { at("私.doc"), "new" }, { at("组.doc"), "new" }, { at("新.doc"), "new" } }));
    ::umask(mask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, mode("私.doc"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write, mode("组.doc"));
    EXPECT_EQ(fs::perms(0644), mode("新.doc")) << "a new file gets what the umask leaves";
    EXPECT_EQ("new", bytes("私.doc"));
}

// The link stays a link; the file it points to takes the new bytes, made if it is missing.
TEST_F(SaveFilesTest, ReplacesTheFileALinkPointsToAndKeepsTheLink)
{
    fs::create_directory(at("真"));
    put("真/卷.doc", "old");
    fs::create_symlink("真/卷.doc", at("链.doc"));
    fs::create_symlink("真/新.doc", at("悬空.doc"));
    ASSERT_TRUE(saveFiles({ { at("链.doc"), "new" }, { at("悬空.doc"), "made" } }));
    EXPECT_TRUE(fs::is_symlink(at("链.doc")));
    EXPECT_TRUE(fs::is_symlink(at("悬空.doc")));
    EXPECT_EQ("new", bytes("真/卷.doc"));
    EXPECT_EQ("made", bytes("真/新.doc"));
    EXPECT_EQ((std::set<std::string> { "真", "链.doc", "悬空.doc" }), listing());
}

// As on a full disk: the file cannot grow past 1 KiB (the signal ignored, as a program must).
TEST_F(SaveFilesTest, AFullDiskKeepsTheOldFile)
{
    put("卷.doc", "old");
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small { 1024, old.rlim_max };
    setrlimit(RLIMIT_FSIZE, &small);
    const auto saved = saveFiles({ { at("卷.doc"), std::string(4096, 'n') } });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    ASSERT_FALSE(saved);
    EXPECT_EQ(int(SaveErrorCode::WriteFailed), int(saved.error().code));
    EXPECT_EQ("old", bytes("卷.doc"));
    EXPECT_EQ((std::set<std::string> { "卷.doc" }), listing());
}

// A process killed in the middle leaves nothing of its save; a named temporary of a process that
// no longer runs (where the system has no unnamed ones) is removed by the next save beside it.
TEST_F(SaveFilesTest, NoTemporaryOutlivesAKilledSave)
{
    put("卷.doc", "old");
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small { 1024, 1024 }, noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &small);
        (void)saveFiles({ { at("卷.doc"), std::string(1 << 20, 'n') } }); // killed by SIGXFSZ
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ("old", bytes("卷.doc"));
    EXPECT_EQ((std::set<std::string> { "卷.doc" }), listing());

    const std::string stale = ".卷.doc.tesvora-" + std::to_string(child) + "-1";
    put(stale, "part of a paper");
    put(".卷.doc.tesvora-" + std::to_string(::getpid()) + "-1", "a save still running");
    ASSERT_TRUE(saveFiles({ { at("卷.doc"), "new" } }));
    EXPECT_EQ("new", bytes("卷.doc"));
    EXPECT_EQ((std::set<std::string> { "卷.doc", ".卷.doc.tesvora-" + std::to_string(::getpid()) + "-1" }), listing());
}

} // namespace
} // namespace tesvora::paper

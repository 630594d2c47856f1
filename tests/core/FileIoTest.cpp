/*
 * Tests reading, atomic writing and deleting of files against real files in a fresh scratch
 * directory per test. Each test lays out files with writeBytes, calls readOrCreateFile,
 * writeFileAtomically or deleteFile, and checks the returned FileResult (its truth value, error
 * number and reason text) together with what is left on disk. The write tests count directory
 * entries before and after, so a temporary file left behind shows up. The read-only directory test
 * does its write in a forked child, so that a run as root can drop privileges there without
 * changing the process the other tests run in.
 */
#include "CoreTestSupport.h"

#include "common/FileIo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace saporel {
namespace {

using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

// Every entry counts, hidden ones too, so a leftover temporary file beside the target adds one.
std::size_t entriesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

TEST(FileIoRead, MissingFileIsCreatedEmpty) {
    ScratchDir dir;
    std::string bytes = "stale";
    // The preset "stale" shows that the call empties the output string rather than keeping or
    // appending to what it held.
    ASSERT_TRUE(readOrCreateFile(dir / "Ing.dat", bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_TRUE(std::filesystem::exists(dir / "Ing.dat"));
    EXPECT_EQ(std::filesystem::file_size(dir / "Ing.dat"), 0u);
}

TEST(FileIoRead, ReadsEveryByteOfALargeFile) {
    ScratchDir dir;
    std::string content;
    // The 300000 bytes cycle through all 256 values, so a read that stops early, stops at a zero
    // byte or alters a byte no longer equals content.
    for (int i = 0; i < 300000; ++i)
        content += static_cast<char>(i % 256);
    writeBytes(dir / "Recipe.Dat", content);
    std::string bytes;
    ASSERT_TRUE(readOrCreateFile(dir / "Recipe.Dat", bytes));
    EXPECT_EQ(bytes, content);
}

TEST(FileIoRead, FailureCarriesTheSystemsReason) {
    ScratchDir dir;
    writeBytes(dir / "plain", "x");
    std::string bytes;
    // The file cannot be created under "plain" because "plain" is a regular file, which the system
    // reports as ENOTDIR.
    const FileResult result = readOrCreateFile(dir / "plain" / "Ing.dat", bytes); // parent is a file
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, ENOTDIR);
    EXPECT_FALSE(result.reason.empty());
}

TEST(FileIoWrite, ReplacesContentAndLeavesNoTemporaryFile) {
    ScratchDir dir;
    writeBytes(dir / "Ing.dat", "old content, longer than the new one");
    // The five bytes include a zero byte and one above 127, so the write has to go by the string's
    // length rather than stop at the zero.
    const FileResult result = writeFileAtomically(dir / "Ing.dat", std::string("new\0\x90", 5));
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(readBytes(dir / "Ing.dat"), std::string("new\0\x90", 5));
    // One entry means the target alone, with no temporary file beside it.
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    // Empty content must still replace the file and leave it at zero bytes.
    ASSERT_TRUE(writeFileAtomically(dir / "Ing.dat", ""));
    EXPECT_EQ(std::filesystem::file_size(dir / "Ing.dat"), 0u);
}

TEST(FileIoWrite, RelativePathWritesIntoTheWorkingDirectory) {
    ScratchDir dir;
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is restored before any assertion
    // can end the test and leave later tests running inside the scratch directory.
    std::filesystem::current_path(dir.path());
    const FileResult result = writeFileAtomically("Recipe.Dat", "abc\r\n");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(readBytes(dir / "Recipe.Dat"), "abc\r\n");
}

// Ways a write can fail that hold even for root: each must leave the old file whole, report
// the system's reason (the error, when the case fixes it) and leave no temporary file behind.
TEST(FileIoWrite, FailedWriteLeavesTheOldFileWhole) {
    struct Case {
        const char* what;
        void (*setUp)(const ScratchDir&);
        const char* target;
        int error;        // 0: any
        const char* kept; // holds "old" afterwards
    };
    const Case cases[] = {
        {"the temporary file's place is taken by a directory",
         [](const ScratchDir& dir) {
             writeBytes(dir / "Ing.dat", "old");
             // This case relies on the temporary file being named ".Ing.dat.tmp-" plus the process
             // id beside the target, so a directory at that name makes creating it fail.
             std::filesystem::create_directory(dir / (".Ing.dat.tmp-" + std::to_string(::getpid())));
         },
         "Ing.dat", 0, "Ing.dat"},
        {"the target is a directory, so the rename fails",
         [](const ScratchDir& dir) {
             std::filesystem::create_directory(dir / "Ing.dat");
             writeBytes(dir / "Ing.dat" / "inside", "old");
         },
         "Ing.dat", EISDIR, "Ing.dat/inside"},
        {"the directory's place is a regular file", [](const ScratchDir& dir) { writeBytes(dir / "notadir", "old"); },
         "notadir/Ing.dat", ENOTDIR, "notadir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        c.setUp(dir);
        // The count is taken after set-up, so the comparison below catches only files the write
        // itself adds.
        const std::size_t entries = entriesIn(dir.path());
        const FileResult result = writeFileAtomically(dir / c.target, "new");
        EXPECT_FALSE(result);
        // An error of 0 in a case accepts any nonzero error.
        if (c.error != 0)
            EXPECT_EQ(result.error, c.error);
        else
            EXPECT_NE(result.error, 0);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(readBytes(dir / c.kept), "old");
        EXPECT_EQ(entriesIn(dir.path()), entries) << "the temporary file was left behind";
    }
}

// Root writes into any directory, so the write runs in a child that, when the tests run as
// root, has become the unprivileged user "nobody" first.
TEST(FileIoWrite, ReadOnlyDirectoryRefusesTheWrite) {
    ScratchDir dir;
    writeBytes(dir / "Ing.dat", "old");
    // Mode 0555 removes write permission but keeps the directory readable and searchable; it is
    // set back to 0755 once the child has ended.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    struct Report {
        bool unprivileged;
        bool readsTheOldFile; // the directory is reachable: a refusal comes from its mode
        bool ok;
        int error;
    };
    const std::optional<Report> report = coretest::runInChild<Report>([&] {
        Report r{};
        r.unprivileged = coretest::dropRootPrivileges();
        r.readsTheOldFile = readBytes(dir / "Ing.dat") == "old";
        const FileResult result = writeFileAtomically(dir / "Ing.dat", "new");
        r.ok = bool(result);
        r.error = result.error;
        return r;
    });
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_TRUE(report.has_value()) << "the child did not report";
    // Root may write into any directory, so without dropping privileges the EACCES check below
    // would test nothing.
    ASSERT_TRUE(report->unprivileged) << "could not run as an unprivileged user";
    ASSERT_TRUE(report->readsTheOldFile);
    EXPECT_FALSE(report->ok);
    EXPECT_EQ(report->error, EACCES);
    EXPECT_EQ(readBytes(dir / "Ing.dat"), "old");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Ing.dat"});
}

TEST(FileIoWrite, KeepsThePermissionsOfTheReplacedFile) {
    ScratchDir dir;
    writeBytes(dir / "Ing.dat", "old");
    ::chmod((dir / "Ing.dat").c_str(), 0600);
    ASSERT_TRUE(writeFileAtomically(dir / "Ing.dat", "new"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "Ing.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileIoDelete, GoneFileCountsAsSuccessOtherFailuresDoNot) {
    ScratchDir dir;
    writeBytes(dir / "Ing.dat", "x");
    EXPECT_TRUE(deleteFile(dir / "Ing.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Ing.dat"));
    // A second delete of a file that is already gone still succeeds.
    EXPECT_TRUE(deleteFile(dir / "Ing.dat"));

    std::filesystem::create_directory(dir / "Recipe.Dat");
    const FileResult result = deleteFile(dir / "Recipe.Dat");
    EXPECT_FALSE(result);
    // A directory is not treated as gone: the delete fails with EISDIR.
    EXPECT_EQ(result.error, EISDIR);
}

} // namespace
} // namespace saporel

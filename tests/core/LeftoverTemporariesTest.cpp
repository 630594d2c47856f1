#include "CoreTestSupport.h"

#include "common/FileIo.h"

#include <gtest/gtest.h>

#include <set>

namespace saporel {
namespace {

using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// A folder after a killed save: the program's own temporaries of both data files go, every
// other name stays, and the data files keep their bytes.
TEST(LeftoverTemporaries, OnlyTheProgramsOwnTemporariesGo) {
    ScratchDir dir;
    writeBytes(dir / "Ing.dat", std::string(146, 'I'));
    writeBytes(dir / "Recipe.Dat", "recipes\r\n");
    const std::vector<std::string> leftovers = {".Ing.dat.tmp-4242", ".Ing.dat.tmp-7", ".Recipe.Dat.tmp-31337"};
    const std::vector<std::string> others = {
        ".Ing.dat.tmp-",       // no process id
        ".Ing.dat.tmp-12a",    // not a process id
        ".Ing.dat.tmp-12.bak", // something else of the cook's
        ".ing.dat.tmp-12",     // another file's name (letter case counts)
        "Ing.dat.tmp-12",      // not hidden: not a name a save uses
        ".Ing.dat.tmp-12~",    //
        ".Recipe.Dat.tmp",     //
        "notes.txt",
    };
    for (const std::string& name : leftovers)
        writeBytes(dir / name, "half a save");
    for (const std::string& name : others)
        writeBytes(dir / name, "keep");
    std::filesystem::create_directory(dir / ".Ing.dat.tmp-99"); // a directory is never a save's
    std::filesystem::create_symlink("notes.txt", dir / ".Recipe.Dat.tmp-98");

    std::vector<std::filesystem::path> removed = removeLeftoverTemporaries(dir / "Ing.dat");
    const auto moreRemoved = removeLeftoverTemporaries(dir / "Recipe.Dat");
    removed.insert(removed.end(), moreRemoved.begin(), moreRemoved.end());

    std::set<std::string> removedNames;
    for (const auto& path : removed)
        removedNames.insert(path.filename().string());
    EXPECT_EQ(removedNames, std::set<std::string>(leftovers.begin(), leftovers.end()));

    std::set<std::string> expected(others.begin(), others.end());
    expected.insert({"Ing.dat", "Recipe.Dat", ".Ing.dat.tmp-99", ".Recipe.Dat.tmp-98"});
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(readBytes(dir / "Ing.dat"), std::string(146, 'I'));
    EXPECT_EQ(readBytes(dir / "Recipe.Dat"), "recipes\r\n");
    EXPECT_EQ(readBytes(dir / "notes.txt"), "keep"); // the link's target too
}

// The name a save writes to is one of the names removed: a directory in its way makes the save
// fail, which shows the save uses exactly that name; a file under it is a leftover.
TEST(LeftoverTemporaries, MatchTheNameASaveUses) {
    ScratchDir dir;
    const std::string name = ".Ing.dat.tmp-" + std::to_string(::getpid());
    std::filesystem::create_directory(dir / name);
    ASSERT_FALSE(writeFileAtomically(dir / "Ing.dat", "new"));
    std::filesystem::remove(dir / name);
    writeBytes(dir / name, "half a save");
    EXPECT_EQ(removeLeftoverTemporaries(dir / "Ing.dat"), std::vector<std::filesystem::path>{dir / name});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(LeftoverTemporaries, MissingFolderRemovesNothing) {
    ScratchDir dir;
    EXPECT_TRUE(removeLeftoverTemporaries(dir / "gone" / "Ing.dat").empty());
}

} // namespace
} // namespace saporel

/*
 * Checks that each DemoSaves gets its own private folder under the temporary directory and takes
 * it away, with its contents, when it goes out of scope. The fixture gives every test an empty
 * root, so counting the root's entries shows exactly what the demos made and left.
 */
#include "game/Autoplay/DemoSaves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Corvane::Tessaroid::Autoplay::DemoSaves;

// TMPDIR pointed at a folder of the test's own for its lifetime.
class DemoSavesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied at once because the pointer from getenv may stop being valid when
        // setenv changes the variable.
        const char* previous = std::getenv("TMPDIR");
        if (previous) _previous = previous;
        // An unset TMPDIR is not the same as an empty one, so the flag lets TearDown choose
        // between restoring and unsetting.
        _hadPrevious = previous != nullptr;
        // Must come before setenv, since temp_directory_path reads TMPDIR itself. The process id
        // keeps parallel test runs apart.
        _root = fs::temp_directory_path() / ("demo-saves-test-" + std::to_string(::getpid()));
        fs::create_directories(_root);
        setenv("TMPDIR", _root.c_str(), 1);
    }
    void TearDown() override {
        if (_hadPrevious) setenv("TMPDIR", _previous.c_str(), 1);
        else unsetenv("TMPDIR");
        fs::remove_all(_root);
    }
    // Counts direct children, so a demo's folder is one entry however many files it holds.
    size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(_root), fs::directory_iterator())); }

    fs::path _root;

private:
    std::string _previous;
    bool _hadPrevious = false;
};

TEST_F(DemoSavesFolder, EachDemoGetsAFolderOfItsOwnThatGoesWithEverythingInIt) {
    {
        DemoSaves first, second;
        std::string problem;
        ASSERT_TRUE(first.Create(&problem)) << problem;
        ASSERT_TRUE(second.Create(&problem)) << problem;
        const fs::path saves = first.PrefsPath();
        EXPECT_EQ(saves.filename(), "prefs.sqlite");
        EXPECT_EQ(saves.parent_path().parent_path(), _root) << "inside the temporary directory";
        EXPECT_NE(first.PrefsPath(), second.PrefsPath());
        EXPECT_TRUE(fs::is_directory(saves.parent_path()));
        EXPECT_EQ(fs::status(saves.parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << "no one else reads or swaps the demo's saves";
        // What the store leaves beside the file while it runs.
        std::ofstream(first.PrefsPath()) << "saves";
        std::ofstream(first.PrefsPath() + "-journal") << "journal";
        EXPECT_EQ(Entries(), 2u);
    }
    // Both destructors ran at the brace above.
    EXPECT_EQ(Entries(), 0u) << "nothing of either demo is left";
}

TEST_F(DemoSavesFolder, ATemporaryDirectoryThatRefusesTheFolderIsReported) {
    setenv("TMPDIR", (_root / "missing").c_str(), 1);
    DemoSaves saves;
    std::string problem;
    EXPECT_FALSE(saves.Create(&problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(saves.PrefsPath().empty());
}

} // namespace

/*
 * Reads temporary files back through FileAccess and checks either the contents or the wording of
 * the refusal. The fixture makes a folder for the process, switches the global source to the
 * test's parameter, and hands the choice back to the platform afterwards. That reset matters to
 * the last test, which expects the platform's default source.
 */
#include "engine/FileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The same files read through both sources: the folder (desktop) and the package reader (SDL's
// RWops, which on Android reads the APK's assets/).
class FileAccessTest : public ::testing::TestWithParam<FileAccess::Source> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tessaroid-files-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        FileAccess::UseSource(GetParam());
    }
    void TearDown() override {
        FileAccess::UsePlatformSource();
        fs::remove_all(folder);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path folder;
};

TEST_P(FileAccessTest, ReadsTheWholeFileAndRefusesOneTooLargeOrMissing) {
    std::string bytes(200000, '\0');
    // The pattern runs through all 256 byte values and starts with a zero byte, so a read that
    // stopped at a null or translated line ends would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const std::string path = Write("data.bin", bytes);
    auto read = FileAccess::Read(path);
    ASSERT_TRUE(read) << read.Problem();
    EXPECT_EQ(*read, bytes);
    EXPECT_EQ(FileAccess::Read(Write("empty", "")).Value(), "");

    // The limit is 65536 bytes against a file of 200000, and the read must fail rather than return
    // a shortened file.
    auto large = FileAccess::Read(path, size_t(1) << 16);
    ASSERT_FALSE(large);
    EXPECT_NE(large.Problem().find("a file of at most"), std::string::npos) << large.Problem();

    auto missing = FileAccess::Read((folder / "missing.json").string());
    ASSERT_FALSE(missing);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(missing.Problem().rfind("a readable file (", 0), 0u) << missing.Problem();
}

INSTANTIATE_TEST_SUITE_P(BothSources, FileAccessTest, ::testing::Values(FileAccess::Source::Folder, FileAccess::Source::Package),
                         [](const auto& info) { return info.param == FileAccess::Source::Folder ? "Folder" : "Package"; });

TEST(FileAccess, TheDesktopReadsTheFolderAndRefusesAFifoWithoutWaiting) {
#if defined(__ANDROID__)
    EXPECT_EQ(FileAccess::CurrentSource(), FileAccess::Source::Package);
#else
    EXPECT_EQ(FileAccess::CurrentSource(), FileAccess::Source::Folder);
    const fs::path fifo = fs::temp_directory_path() / ("tessaroid-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever opens the other end, so a plain blocking open for reading would hang here
    // instead of failing.
    auto read = FileAccess::Read(fifo.string());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Problem(), "a regular file, but it is a FIFO");
    EXPECT_EQ(FileAccess::KindIfNotRegular(fifo.string()), "a FIFO");
    fs::remove(fifo);
#endif
}

} // namespace

/*
 * Opens PrefsStore on files that are damaged, partly unreadable, locked, empty or replaced by a
 * folder, and checks what is logged, what is kept and what a later flush saves. The two
 * parameterised suites each run one body over a table of cases: make the bad file, clear the log,
 * open the store, then compare the copy set aside with the original bytes. The other tests cover
 * files that must stay where they are and recovery after damage.
 */
#include "PrefsTestSupport.h"

#include "engine/PrefsStore.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <ostream>

namespace PrefsTests {
namespace {

using Engine::PrefsStore;

struct Damage {
    const char* Name;
    // Leaves a bad file at the path.
    std::function<void(const std::string& path)> Make;
    // A fragment the error must contain to say what was wrong.
    const char* Reason;
};

void WriteValidStoreThenSmashPage(const std::string& path) {
    {
        // The store lives only in this block, so it is closed before the file's bytes are read and
        // overwritten below.
        auto store = PrefsStore::Open(path);
        // Two hundred values of 100 bytes come to 20000 bytes, enough to spread the table over
        // several 4096-byte pages.
        for (int i = 0; i < 200; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Flush());
    }
    std::string bytes = ReadBytes(path);
    // Page 3 must exist in full, or the loop below would write past the end of the string.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Page 3 is inside the table's tree; the header on page 1 stays valid, so opening still works.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.Name; }

// Damage is wider than corruption: OtherTable and OtherColumns are valid SQLite databases, but
// without the table or columns the store expects.
const Damage Damages[] = {
    {"GarbageBytes", [](const std::string& path) { WriteBytes(path, std::string("this is not a database\n\x01\x02\x03", 26)); },
     "not a database"},
    {"OtherTable", [](const std::string& path) { RunSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); },
     "no table 'prefs'"},
    {"OtherColumns", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('a', 1);"); },
     "columns (k, v)"},
    {"SmashedPage", WriteValidStoreThenSmashPage, ""},
};

// PrefsTest already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class PrefsDamagedFile : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedFile, IsReportedOnceKeptAsideAndReplacedByAnEmptyStore) {
    GetParam().Make(_file);
    // A failed ASSERT in a helper returns from the helper alone, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(_file);
    ASSERT_FALSE(original.empty());
    // Whatever was logged while making the bad file must not count among the errors of the open
    // below.
    _log.Clear();

    auto store = PrefsStore::Open(_file);

    const std::vector<std::string> aside = _folder.FilesStartingWith("prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = _folder.File(aside[0]);
    EXPECT_EQ(ReadBytes(asidePath), original);
    // The bad file was moved, not copied, and the fresh one does not exist until the first flush.
    EXPECT_FALSE(fs::exists(_file));

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("'" + _file + "'"), std::string::npos) << errors[0].Text;
    // The message names both paths, so a user can find the copy that was set aside.
    EXPECT_NE(errors[0].Text.find("'" + asidePath + "'"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find(GetParam().Reason), std::string::npos) << errors[0].Text;
    // The report must stay on one line, even when the cause came from a file with arbitrary bytes.
    EXPECT_EQ(errors[0].Text.find('\n'), std::string::npos);

    EXPECT_TRUE(store->Keys().empty());
    // The fresh file is due even before anything is set.
    EXPECT_TRUE(store->IsDirty());
    store->SetInt("Coins", 9);
    ASSERT_TRUE(store->Flush());
    _log.Clear();
    auto reopened = PrefsStore::Open(_file);
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"Coins"});
    EXPECT_EQ(reopened->GetInt("Coins", 0), 9);
    // The replacement is an ordinary store file: opening it again reports nothing.
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsDamagedFile, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.Name); });

// One entry that cannot be read, next to good ones: only that key is lost, and the original stays
// aside so it is not lost either.
struct BadEntry {
    const char* Name;
    const char* Row; // the bad row, SQL values
    // The key as the store would see it once SQL has evaluated the row. In KeyWithLineBreak,
    // char(10) becomes a real line break, which the error text shows as a space.
    const char* Key;
    const char* Reason;
};

void PrintTo(const BadEntry& entry, std::ostream* out) { *out << entry.Name; }

// The numbers lie just or far outside their types: 4294967296 is 2 to the power 32, above the
// 32-bit maximum of 2147483647, and 1e300 is far above the largest float, about 3.4e38.
const BadEntry BadEntries[] = {
    {"UnknownType", "('b', 'bool', 1)", "b", "unknown type 'bool'"},
    {"IntHoldingText", "('b', 'int', 'one')", "b", "'b' of type int holds text"},
    {"IntHoldingReal", "('b', 'int', 2.5)", "b", "'b' of type int holds a real"},
    {"IntHoldingNull", "('b', 'int', NULL)", "b", "'b' of type int holds NULL"},
    {"IntHoldingBlob", "('b', 'int', x'0102')", "b", "'b' of type int holds a blob"},
    {"IntOutOfRange", "('b', 'int', 4294967296)", "b", "outside the 32-bit range"},
    {"FloatOutOfRange", "('b', 'float', 1e300)", "b", "outside the 32-bit float range"},
    {"KeyWithLineBreak", "('two' || char(10) || 'lines', 'text', 1)", "two\nlines", "'two lines' of type text holds an integer"},
    {"TextHoldingNull", "('b', 'text', NULL)", "b", "holds NULL"},
};

class PrefsBadEntry : public PrefsTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(PrefsBadEntry, IsReportedByKeyAndOnlyThatKeyTakesItsDefault) {
    // The columns have no declared type, so SQLite stores each value as written. With a TEXT
    // column, the integer 1 of the KeyWithLineBreak case would be turned into text and no longer
    // be a mismatch.
    RunSql(_file, std::string("CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('Level', 'int', 5), "
                              "('Money', 'int', 1656), ('Name', 'text', 'n'), ") +
                      GetParam().Row + ";");
    const std::string original = ReadBytes(_file);
    _log.Clear();

    auto store = PrefsStore::Open(_file);

    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Level", "Money", "Name"}));
    EXPECT_EQ(store->GetInt("Level", 0), 5);
    EXPECT_EQ(store->GetInt("Money", 0), 1656);
    EXPECT_FALSE(store->HasKey(GetParam().Key));
    const auto errors = Errors();
    // The first error describes the bad entry, the second says where the original file was kept.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].Text.find("'" + _file + "'"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find(GetParam().Reason), std::string::npos) << errors[0].Text;
    EXPECT_EQ(errors[0].Text.find('\n'), std::string::npos);
    const std::vector<std::string> aside = _folder.FilesStartingWith("prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The copy holds the whole original, good rows included, byte for byte.
    EXPECT_EQ(ReadBytes(_folder.File(aside[0])), original);
    EXPECT_NE(errors[1].Text.find(_folder.File(aside[0])), std::string::npos) << errors[1].Text;

    // The next save writes the good entries back without the bad one, which is then no longer reported.
    ASSERT_TRUE(store->Flush());
    _log.Clear();
    auto reopened = PrefsStore::Open(_file);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"Level", "Money", "Name"}));
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsBadEntry, ::testing::ValuesIn(BadEntries),
                         [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.Name); });

// Files that are not damaged but cannot be used now: left exactly as they are, and nothing is saved.
class PrefsFileLeftAlone : public PrefsTest {};

TEST_F(PrefsFileLeftAlone, ALockHeldBrieflyIsWaitedFor) {
    {
        auto store = PrefsStore::Open(_file);
        store->SetInt("Level", 5);
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // open below runs into it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The release must come from another thread, because this one is waiting inside Open
    // meanwhile. The lock lasts 300 ms, and Open has to wait at least that long before giving up.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    auto store = PrefsStore::Open(_file);
    // The thread still uses the connection, so it must finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(store->GetInt("Level", 0), 5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(store->SaveFailed());
}

TEST_F(PrefsFileLeftAlone, ALockThatStaysIsNotDamageAndNothingIsSaved) {
    {
        auto store = PrefsStore::Open(_file);
        store->SetInt("Level", 5);
        ASSERT_TRUE(store->Flush());
    }
    const std::string original = ReadBytes(_file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // This lock is held through both the open and the flush, so waiting cannot help.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto store = PrefsStore::Open(_file);
    store->SetInt("Level", 1);
    EXPECT_FALSE(store->Flush());
    // Released only after the failed flush, so that the last open in this test can read the file.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(_folder.FilesStartingWith("prefs.sqlite.damaged-").empty());
    EXPECT_EQ(ReadBytes(_file), original);
    EXPECT_TRUE(store->SaveFailed());
    const auto errors = Errors();
    // One error stands for the whole episode; the failed open and the failed flush are not
    // reported separately.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("without saving"), std::string::npos) << errors[0].Text;
    // The file still says 5, so the 1 set on the blocked store never reached it.
    EXPECT_EQ(PrefsStore::Open(_file)->GetInt("Level", 0), 5);
}

TEST_F(PrefsFileLeftAlone, AFolderInPlaceOfTheFileIsNeverReplaced) {
    fs::create_directories(_file);
    // A file inside the folder would show any attempt to delete or replace it.
    WriteBytes(_file + "/mine.txt", "the user's");
    auto store = PrefsStore::Open(_file);
    store->SetInt("Level", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(fs::is_directory(_file));
    EXPECT_EQ(ReadBytes(_file + "/mine.txt"), "the user's");
    EXPECT_TRUE(_folder.FilesStartingWith("prefs.sqlite.damaged-").empty());
    EXPECT_TRUE(store->SaveFailed());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].Text.find("it is a folder"), std::string::npos) << Errors()[0].Text;
}

TEST_F(PrefsFileLeftAlone, AnEntryReadAsAnotherTypeIsWarnedAboutOnce) {
    RunSql(_file, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('Level', 'float', 5.0);");
    auto store = PrefsStore::Open(_file);
    // The stored 5.0 would convert exactly to 5, yet the default 3 is returned: types are not
    // converted on reading.
    EXPECT_EQ(store->GetInt("Level", 3), 3);
    EXPECT_EQ(store->GetInt("Level", 3), 3);
    const auto warnings = _log.EntriesAt(Engine::LogLevel::Warning);
    // The second read of the same key adds no further warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Text.find("'Level' holds a float, not an integer"), std::string::npos) << warnings[0].Text;
}

class PrefsFileRecovery : public PrefsTest {};

TEST_F(PrefsFileRecovery, EachDamagedCopyKeepsItsOwnName) {
    WriteBytes(_file, "first garbage");
    PrefsStore::Open(_file);
    // Two damaged files in quick succession at the same path need different names, or the second
    // copy would replace the first.
    WriteBytes(_file, "second garbage");
    PrefsStore::Open(_file);

    std::vector<std::string> contents;
    for (const std::string& name : _folder.FilesStartingWith("prefs.sqlite.damaged-")) contents.push_back(ReadBytes(_folder.File(name)));
    // The order of the file names need not match the order of the damage, so the contents are
    // sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PrefsFileRecovery, AnEmptyFileIsAnEmptyStoreNotDamage) {
    // What a first save leaves when the process dies before its commit.
    WriteBytes(_file, "");
    auto store = PrefsStore::Open(_file);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(_folder.FilesStartingWith("prefs.sqlite.damaged-").empty());
    // The empty file also has to work as a store: a save goes into it and can be read back.
    store->SetInt("K", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(PrefsStore::Open(_file)->GetInt("K", 0), 1);
}

} // namespace
} // namespace PrefsTests

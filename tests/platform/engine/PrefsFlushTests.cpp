#include "PrefsTestSupport.h"

#include "engine/PrefsStore.h"

namespace PrefsTests {
namespace {

using Engine::PrefsStore;

class PrefsFlushPolicy : public PrefsTest {};

TEST_F(PrefsFlushPolicy, FlushIfDueWritesAtMostOncePerSecond) {
    struct Frame {
        double Time;
        int SetBefore; // value written just before the frame ends; 0 writes nothing
        bool Flushes;
        int OnDisk; // "Coins" in the file after the frame; 0 when the file does not exist
    };
    const Frame frames[] = {
        {0.1, 0, false, 0},  {0.2, 1, false, 0},  {0.99, 0, false, 0}, {1.0, 0, true, 1},
        {1.2, 2, false, 1},  {1.5, 3, false, 1},  {1.99, 0, false, 1}, {2.0, 0, true, 3},
        {5.0, 0, false, 3},  {7.0, 4, true, 4},   {7.5, 5, false, 4},  {8.0, 0, true, 5},
    };
    auto store = PrefsStore::Open(_file);
    for (const Frame& frame : frames) {
        SCOPED_TRACE("t=" + std::to_string(frame.Time));
        if (frame.SetBefore != 0) store->SetInt("Coins", frame.SetBefore);
        EXPECT_EQ(store->FlushIfDue(frame.Time), frame.Flushes);
        if (frame.OnDisk == 0) {
            EXPECT_FALSE(fs::exists(_file));
        } else {
            EXPECT_EQ(RunSql(_file, "SELECT value FROM prefs WHERE key='Coins'"), (std::vector<std::vector<std::string>>{{std::to_string(frame.OnDisk)}}));
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsFlushPolicy, AnExplicitFlushRestartsTheInterval) {
    auto store = PrefsStore::Open(_file);
    store->SetInt("A", 1);
    EXPECT_FALSE(store->FlushIfDue(0.5));
    ASSERT_TRUE(store->Flush());
    store->SetInt("A", 2);
    EXPECT_FALSE(store->FlushIfDue(0.6));
    EXPECT_FALSE(store->FlushIfDue(1.5));
    EXPECT_TRUE(store->FlushIfDue(1.6));
}

TEST_F(PrefsFlushPolicy, ACleanStoreDoesNoIO) {
    auto store = PrefsStore::Open(_file);
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Flush());
    // Had either call touched the file, it would come back.
    fs::remove(_file);
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->FlushIfDue(10.0));
    store->SetInt("A", 1);
    EXPECT_FALSE(store->FlushIfDue(20.0));
    EXPECT_FALSE(fs::exists(_file));
    EXPECT_FALSE(fs::exists(_file + "-journal"));
}

TEST_F(PrefsFlushPolicy, AnUnwritableLocationIsSaidOnceAtTheStartAndTheEntriesKept) {
    // A regular file where the folder should be: no folder can be made there, whoever runs the test.
    const std::string blocker = _folder.File("blocker");
    WriteBytes(blocker, "not a folder");
    const std::string path = blocker + "/prefs.sqlite";

    auto store = PrefsStore::Open(path);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].Text.find("Progress will not be saved"), std::string::npos) << Errors()[0].Text;
    EXPECT_NE(Errors()[0].Text.find("'" + path + "'"), std::string::npos) << Errors()[0].Text;
    store->SetInt("Level", 7);
    store->SetString("Name", "n");

    // The saves that fail as foretold are not said again, neither at frame ends nor when asked for.
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->FlushIfDue(1.0));
    EXPECT_FALSE(store->FlushIfDue(2.0));
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_TRUE(store->SaveFailed());
    EXPECT_EQ(store->GetInt("Level", 0), 7);

    // Once the location is writable, the next flush saves everything that waited.
    fs::remove(blocker);
    store->SetInt("Level", 8);
    // The save above restarted the interval at this frame.
    EXPECT_FALSE(store->FlushIfDue(3.0));
    EXPECT_TRUE(store->FlushIfDue(4.0));
    EXPECT_FALSE(store->IsDirty());
    EXPECT_FALSE(store->SaveFailed());
    auto reopened = PrefsStore::Open(path);
    EXPECT_EQ(reopened->GetInt("Level", 0), 8);
    EXPECT_EQ(reopened->GetString("Name", ""), "n");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(PrefsFlushPolicy, AFailedFlushLeavesThePreviousFileWhole) {
    {
        auto store = PrefsStore::Open(_file);
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        ASSERT_TRUE(store->Flush());
    }
    // Make the third insert of the next flush fail, after the old rows were deleted and "A" rewritten.
    RunSql(_file, "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'Poison' "
                  "BEGIN SELECT RAISE(ABORT, 'poisoned entry'); END;");
    auto store = PrefsStore::Open(_file);
    ASSERT_TRUE(Errors().empty());
    store->SetInt("A", 10);
    store->DeleteKey("B");
    store->SetInt("Poison", 1);

    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].Text.find("poisoned entry"), std::string::npos) << Errors()[0].Text;
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(RunSql(_file, "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"A", "1"}, {"B", "2"}}));
}

TEST_F(PrefsFlushPolicy, AWriteCutOffMidwayIsRolledBackAtTheNextOpen) {
    const std::string live = _folder.File("live.sqlite");
    {
        auto store = PrefsStore::Open(live);
        store->SetInt("Level", 3);
        store->SetString("Name", "before");
        ASSERT_TRUE(store->Flush());
    }
    const std::string before = ReadBytes(live);

    // A long write with a tiny page cache spills pages into the file before its commit; copying the
    // file and its journal then gives what a power cut at that moment leaves on disk.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; DELETE FROM prefs;", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 300; ++i) {
        const std::string insert = "INSERT INTO prefs VALUES('K" + std::to_string(i) + "', 'text', '" + std::string(1000, 'z') + "')";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_NE(ReadBytes(live), before) << "nothing reached the file before the commit; the cut would prove nothing";
    ASSERT_TRUE(fs::exists(live + "-journal"));
    fs::copy_file(live, _file);
    fs::copy_file(live + "-journal", _file + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    auto store = PrefsStore::Open(_file);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Level", "Name"}));
    EXPECT_EQ(store->GetString("Name", ""), "before");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(_folder.FilesStartingWith("prefs.sqlite.damaged-").empty());
}

} // namespace
} // namespace PrefsTests

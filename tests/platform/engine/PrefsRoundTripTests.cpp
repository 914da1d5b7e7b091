/*
 * Sends preferences through one PrefsStore, flushes them and reads them back through another store
 * opened on the same file, so a value has to survive in the SQLite table and not just in memory.
 * Inner braces end the first store's life before the file is opened again. Some tests go round the
 * store with RunSql, either to look at the table it wrote or to create one for it to read. Others
 * watch the dirty flag, which tells whether a Flush still has something to write.
 */
#include "PrefsTestSupport.h"

#include "engine/PrefsStore.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace PrefsTests {
namespace {

using Engine::PrefsStore;

// Adds nothing to PrefsTest but a suite name. gtest builds a new fixture for each test, so each
// starts with an empty scratch folder and its own log capture.
class PrefsRoundTrip : public PrefsTest {};

// Keys and texts that break SQL built by string concatenation, or C strings.
const std::vector<std::string> AwkwardKeys = {
    "SoundEnabled",
    "it's",
    "\"quoted\"",
    "'); DROP TABLE prefs; --",
    "",
    std::string("nul\0inside", 10),
    "clé ünicode ✓",
    "line\nbreak",
};

TEST_F(PrefsRoundTrip, EveryTypeIsReadBackByTheNextStore) {
    {
        auto store = PrefsStore::Open(_file);
        // The index picks the type: key 0 is stored as the int -4, key 1 as the float 1.25, key 2
        // as a text, key 3 as the int -1 and so on. The read loop below must use the same rule.
        // Key 5, with the NUL inside, falls on the text case, so its value carries a NUL too.
        for (size_t i = 0; i < AwkwardKeys.size(); ++i) {
            const std::string& key = AwkwardKeys[i];
            switch (i % 3) {
            // The cast comes before the subtraction because size_t is unsigned: 0 - 4 would wrap
            // round to a huge number.
            case 0: store->SetInt(key, static_cast<int>(i) - 4); break;
            // A quarter has an exact binary form, so the read back can be compared with plain
            // equality.
            case 1: store->SetFloat(key, static_cast<float>(i) + 0.25f); break;
            default: store->SetString(key, key + " value with 'quotes'"); break;
            }
        }
        store->SetInt("IntMin", std::numeric_limits<int>::min());
        store->SetInt("IntMax", std::numeric_limits<int>::max());
        store->SetString("EmptyText", "");
        EXPECT_TRUE(store->IsDirty());
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->IsDirty());
    }
    auto store = PrefsStore::Open(_file);
    EXPECT_FALSE(store->IsDirty());
    for (size_t i = 0; i < AwkwardKeys.size(); ++i) {
        const std::string& key = AwkwardKeys[i];
        SCOPED_TRACE("key #" + std::to_string(i));
        // The defaults used below (99 and "default") differ from the values stored, so a lost
        // entry can't pass for one that was read.
        ASSERT_TRUE(store->HasKey(key));
        switch (i % 3) {
        case 0: EXPECT_EQ(store->GetInt(key, 99), static_cast<int>(i) - 4); break;
        case 1: EXPECT_EQ(store->GetFloat(key, 99.0f), static_cast<float>(i) + 0.25f); break;
        default: EXPECT_EQ(store->GetString(key, "default"), key + " value with 'quotes'"); break;
        }
    }
    EXPECT_EQ(store->GetInt("IntMin", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("IntMax", 0), std::numeric_limits<int>::max());
    // An empty text is an entry like the others, not a missing key, so it must win over the
    // default.
    EXPECT_TRUE(store->HasKey("EmptyText"));
    EXPECT_EQ(store->GetString("EmptyText", "default"), "");
    // Eight awkward keys and three named ones make 11: no two keys were merged, and the store
    // added none of its own.
    EXPECT_EQ(store->Keys().size(), AwkwardKeys.size() + 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsRoundTrip, FloatsKeepEveryBit) {
    // 16777217 is 2^24 + 1, which a float can't hold, so that literal is already rounded to
    // 16777216 before it is stored. The list also has both zeros, a subnormal, the largest values
    // and both infinities.
    const std::vector<float> values = {
        0.1f, 1.0f / 3.0f, -0.0f, 0.0f, FLT_MIN, -FLT_MAX, FLT_MAX, FLT_TRUE_MIN, 16777217.0f, 123456.789f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    };
    {
        auto store = PrefsStore::Open(_file);
        for (size_t i = 0; i < values.size(); ++i) store->SetFloat("F" + std::to_string(i), values[i]);
        store->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store->Flush());
    }
    auto store = PrefsStore::Open(_file);
    // Bit patterns are compared because == calls -0.0f and 0.0f equal and would miss a lost sign.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("F" + std::to_string(i), 7.0f)), std::bit_cast<std::uint32_t>(values[i]))
            << "value #" << i << " " << values[i];
    // A NaN is not equal even to itself, so only its being a NaN is checked, not its bits.
    EXPECT_TRUE(std::isnan(store->GetFloat("NaN", 7.0f)));
    EXPECT_TRUE(Errors().empty());
}

// Getters don't convert: the text "7" read as an int gives the default -1, not 7, and the int 5
// read as a float gives -1.0f, not 5.0f.
TEST_F(PrefsRoundTrip, AnEntryOfAnotherTypeGivesTheDefault) {
    {
        auto store = PrefsStore::Open(_file);
        store->SetInt("Int", 5);
        store->SetFloat("Float", 2.5f);
        store->SetString("Text", "7");
        // Overwriting changes the type too.
        store->SetInt("Changed", 1);
        store->SetString("Changed", "now text");
        ASSERT_TRUE(store->Flush());
    }
    auto store = PrefsStore::Open(_file);
    EXPECT_EQ(store->GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Int", "d"), "d");
    EXPECT_EQ(store->GetInt("Float", -1), -1);
    EXPECT_EQ(store->GetString("Float", "d"), "d");
    EXPECT_EQ(store->GetInt("Text", -1), -1);
    EXPECT_EQ(store->GetFloat("Text", -1.0f), -1.0f);
    // The int 1 stored first must be gone, since a key holds one entry of one type.
    EXPECT_EQ(store->GetInt("Changed", -1), -1);
    EXPECT_EQ(store->GetString("Changed", "d"), "now text");
    EXPECT_EQ(store->GetInt("Missing", -1), -1);
    EXPECT_FALSE(store->HasKey("Missing"));
}

// Three stores follow one another, each starting from what the last one flushed. The key with a
// quote is deleted too, so deletion has to cope with it as writing does.
TEST_F(PrefsRoundTrip, DeletionsReachTheFile) {
    {
        auto store = PrefsStore::Open(_file);
        store->SetInt("Keep", 1);
        store->SetInt("Drop", 2);
        store->SetString("it's", "quoted key");
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = PrefsStore::Open(_file);
        store->DeleteKey("Drop");
        store->DeleteKey("it's");
        // Deleting an absent key is allowed and doesn't make the Flush fail.
        store->DeleteKey("NeverThere");
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = PrefsStore::Open(_file);
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"Keep"});
        store->DeleteAll();
        EXPECT_TRUE(store->IsDirty());
        ASSERT_TRUE(store->Flush());
    }
    auto store = PrefsStore::Open(_file);
    EXPECT_TRUE(store->Keys().empty());
    // The rows are gone but the table remains, otherwise this query would fail. RunSql gives each
    // column as text, hence "0" and not a number.
    EXPECT_EQ(RunSql(_file, "SELECT count(*) FROM prefs"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TEST_F(PrefsRoundTrip, TheFileHoldsTheDocumentedTable) {
    auto store = PrefsStore::Open(_file);
    store->SetInt("SoundEnabled", 1);
    store->SetFloat("Volume", 0.5f);
    store->SetString("Name", "it's me");
    ASSERT_TRUE(store->Flush());

    EXPECT_EQ(RunSql(_file, "SELECT value FROM prefs WHERE key='SoundEnabled'"), (std::vector<std::vector<std::string>>{{"1"}}));
    // typeof(value) shows how SQLite stored the value itself, apart from what the type column
    // says. ORDER BY fixes the row order for the comparison.
    EXPECT_EQ(RunSql(_file, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::vector<std::string>>{
                  {"Name", "text", "text", "it's me"},
                  {"SoundEnabled", "int", "integer", "1"},
                  {"Volume", "float", "real", "0.5"},
              }));
    // The type column refuses anything but the three types.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    // Calls sqlite3_exec directly because RunSql would report the expected refusal as a test
    // failure.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES('x', 'bool', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsRoundTrip, AFileWrittenByHandIsRead) {
    // The doubled quote in 'x''y' is SQL's way to write x'y.
    RunSql(_file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','text')), value);"
           "INSERT INTO prefs VALUES('Level', 'int', 12), ('Speed', 'float', 1.25), ('Name', 'text', 'x''y');");
    auto store = PrefsStore::Open(_file);
    EXPECT_EQ(store->GetInt("Level", 0), 12);
    EXPECT_EQ(store->GetFloat("Speed", 0.0f), 1.25f);
    EXPECT_EQ(store->GetString("Name", ""), "x'y");
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsRoundTrip, OpenMakesTheMissingFolderAndWritesOnlyOnFlush) {
    const std::string nested = (_folder.Path() / "a" / "b" / "prefs.sqlite").string();
    auto store = PrefsStore::Open(nested);
    EXPECT_EQ(store->Path(), nested);
    EXPECT_TRUE(fs::is_directory(_folder.Path() / "a" / "b"));
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->IsDirty());
    store->SetInt("K", 3);
    ASSERT_TRUE(store->Flush());
    // A second store reads the file while the first is still open, so the value can only come from
    // what Flush wrote.
    EXPECT_EQ(PrefsStore::Open(nested)->GetInt("K", 0), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsRoundTrip, WritingTheSameValueLeavesTheStoreClean) {
    auto store = PrefsStore::Open(_file);
    store->SetInt("I", 1);
    store->SetFloat("F", 0.0f);
    store->SetString("S", "s");
    ASSERT_TRUE(store->Flush());

    store->SetInt("I", 1);
    store->SetFloat("F", 0.0f);
    store->SetString("S", "s");
    store->DeleteKey("Missing");
    // Setting equal values and deleting an absent key change nothing, so no Flush is due.
    EXPECT_FALSE(store->IsDirty());

    // Same number, different bits: the file must learn of it.
    store->SetFloat("F", -0.0f);
    EXPECT_TRUE(store->IsDirty());
    ASSERT_TRUE(store->Flush());
    // Same text under another type is a change as well.
    store->SetString("I", "1");
    EXPECT_TRUE(store->IsDirty());
    ASSERT_TRUE(store->Flush());

    auto reopened = PrefsStore::Open(_file);
    // signbit tells -0.0f from 0.0f, which == does not.
    EXPECT_TRUE(std::signbit(reopened->GetFloat("F", 1.0f)));
    EXPECT_EQ(reopened->GetString("I", ""), "1");
}

TEST_F(PrefsRoundTrip, AStoreWithoutAFileKeepsEntriesInMemory) {
    auto store = PrefsStore::InMemory();
    EXPECT_TRUE(store->Path().empty());
    store->SetInt("K", 4);
    EXPECT_TRUE(store->IsDirty());
    // With no file to write to, Flush still succeeds and clears the dirty flag, and the entries
    // stay readable.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(store->GetInt("K", 0), 4);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace PrefsTests

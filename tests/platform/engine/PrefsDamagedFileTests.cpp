#include "PrefsTestSupport.h"

#include "engine/PrefsStore.h"

#include <algorithm>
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
        auto store = PrefsStore::Open(path);
        for (int i = 0; i < 200; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Flush());
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Page 3 is inside the table's tree; the header on page 1 stays valid, so opening still works.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.Name; }

const Damage Damages[] = {
    {"GarbageBytes", [](const std::string& path) { WriteBytes(path, std::string("this is not a database\n\x01\x02\x03", 26)); },
     "not a database"},
    {"OtherTable", [](const std::string& path) { RunSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); },
     "no table 'prefs'"},
    {"OtherColumns", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('a', 1);"); },
     "columns (k, v)"},
    {"UnknownType", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('a', 'int', 1), ('b', 'bool', 1);"); },
     "unknown type 'bool'"},
    {"IntHoldingText", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('a', 'int', 'one');"); },
     "'a' of type int holds text"},
    {"IntOutOfRange", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('a', 'int', 4294967296);"); },
     "outside the 32-bit range"},
    {"KeyWithLineBreak", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('two' || char(10) || 'lines', 'text', 1);"); },
     "'two lines' of type text holds an integer"},
    {"TextHoldingNull", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES('a', 'text', NULL);"); },
     "holds NULL"},
    {"SmashedPage", WriteValidStoreThenSmashPage, ""},
};

class PrefsDamagedFile : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedFile, IsReportedOnceKeptAsideAndReplacedByAnEmptyStore) {
    GetParam().Make(_file);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(_file);
    ASSERT_FALSE(original.empty());
    _log.Clear();

    auto store = PrefsStore::Open(_file);

    const std::vector<std::string> aside = _folder.FilesStartingWith("prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = _folder.File(aside[0]);
    EXPECT_EQ(ReadBytes(asidePath), original);
    EXPECT_FALSE(fs::exists(_file));

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("'" + _file + "'"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("'" + asidePath + "'"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find(GetParam().Reason), std::string::npos) << errors[0].Text;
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
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsDamagedFile, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.Name); });

class PrefsFileRecovery : public PrefsTest {};

TEST_F(PrefsFileRecovery, EachDamagedCopyKeepsItsOwnName) {
    WriteBytes(_file, "first garbage");
    PrefsStore::Open(_file);
    WriteBytes(_file, "second garbage");
    PrefsStore::Open(_file);

    std::vector<std::string> contents;
    for (const std::string& name : _folder.FilesStartingWith("prefs.sqlite.damaged-")) contents.push_back(ReadBytes(_folder.File(name)));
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
    store->SetInt("K", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(PrefsStore::Open(_file)->GetInt("K", 0), 1);
}

} // namespace
} // namespace PrefsTests

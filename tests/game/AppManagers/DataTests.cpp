/*
 * Checks how game data reaches the preferences store and comes back: default keys, immediate
 * writes, packed dates, serialized structs, toggles and colours. The fixture starts the engine on
 * a store file named after the running test, and a second start on the same path plays the part of
 * the next run. Tests change values through the data manager or the helper functions and read the
 * raw entries through PlayerPrefs, which shows the stored form. The last test uses the same
 * fixture to check the start order of the application parameters.
 */
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Data/Prefs.h"
#include "framework/Modules/Data/SerializedPrefs.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MData.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Engine;
using Corvane::Tessaroid::AppManagers::MData;
using Ferrokit::Core::ManagersCore::Managers;

namespace {

struct Serial {
    int Score = 0;
    std::string Name;
    // Pairs each stored name with its member; the serialized helpers below are tried on this
    // struct.
    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("Score", &Serial::Score), MakeField("Name", &Serial::Name)};
    }
};

class SavedData : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side off each
        // other's files.
        _path = (std::filesystem::temp_directory_path() /
                 ("tessaroid-data-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite"))
                    .string();
        // A file left by a run that broke off would otherwise pass for saved data, because process
        // ids come round again.
        std::filesystem::remove(_path);
        StartEngine(_path);
    }
    void TearDown() override {
        // Quitting flushes the store, so the engine stops before the file is deleted.
        StopEngine();
        std::filesystem::remove(_path);
    }
    MData* CreateData() {
        GameObject::Create("MData")->AddComponent<MData>();
        // Returns what the registry holds and not the component just added, so null means that the
        // manager did not register.
        return Managers::Resolve<MData>();
    }
    std::string _path;
};

} // namespace

TEST_F(SavedData, FirstRunWritesTheTenKeysWithTheirDefaultsAndRegistersAtOnce) {
    MData* data = CreateData();
    ASSERT_NE(data, nullptr) << "MData registers in the frame it is enabled";
    const std::pair<const char*, int> expected[] = {
        {"SoundEnabled", 1}, {"VibrationEnabled", 1}, {"Level", 0},      {"Money", 0},       {"TutorialCompleted", 0},
        {"GamesPlayed", 0},  {"RoundsPlayed", 0},     {"WinsInARow", 0}, {"LosesInARow", 0}, {"BucketLevel", 0}};
    for (auto [key, value] : expected) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The fallback of -1 is none of the expected values, so a missing key cannot pass for a
        // saved 0.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    }
    // The loop cannot notice a surplus key; the total does.
    EXPECT_EQ(PlayerPrefs::Store().Keys().size(), 10u);
}

TEST_F(SavedData, ChangesAreWrittenAtOnceAndReadBackByTheNextRun) {
    MData* data = CreateData();
    data->Money.SetValue(250);
    data->SoundEnabled.SetValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEnabled", -1), 0);
    StartEngine(_path); // the quit flushes; the next run reads the file
    MData* next = CreateData();
    EXPECT_EQ(next->Money.Value(), 250);
    EXPECT_FALSE(next->SoundEnabled.Value());
}

TEST_F(SavedData, AStoredLevelSurvivesADisableAndReEnable) {
    // Stored before the manager exists, so the manager has to take over the 7 and not write its
    // default of 0.
    PlayerPrefs::SetInt("Level", 7);
    MData* data = CreateData();
    data->SetEnabled(false);
    // The 3 stays in memory only. Enabling the manager again reads the stored 7 over it.
    data->Level.SetValue(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7) << "no writing between bindings";
    data->SetEnabled(true);
    EXPECT_EQ(data->Level.Value(), 7);
}

TEST_F(SavedData, DatesUseTheSixtyFourBitPacking) {
    using DM = Ferrokit::Modules::Data::DataManager<MData>;
    DateTime fallback{42, DateTimeKind::Utc};
    EXPECT_EQ(DM::GetDateTimeFromPrefs("Missing", fallback), fallback);
    // A stored -1 counts as no date: the key exists, yet the fallback comes back.
    PlayerPrefs::SetString("Stamp", "-1");
    EXPECT_EQ(DM::GetDateTimeFromPrefs("Stamp", fallback), fallback);
    // 1 January 2020, universal time: kind 1 in the two highest bits over the ticks.
    DateTime newYear{637134336000000000LL, DateTimeKind::Utc};
    DM::SetDateTimeToPrefs("Stamp", newYear);
    // Kind 1 shifted left by 62 is 4611686018427387904; adding the 637134336000000000 ticks gives
    // this number.
    EXPECT_EQ(PlayerPrefs::GetString("Stamp"), "5248820354427387904");
    EXPECT_EQ(DM::GetDateTimeFromPrefs("Stamp", fallback), newYear);
    DateTime local = newYear.ToLocalTime();
    EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
    // Local time is kind 2, which sets the sign bit. Without the unsigned cast the shift would
    // carry the sign along and give -2.
    EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()) >> 62, 2u);
    // Text that is no number throws, unlike a missing key or -1, which give the fallback.
    PlayerPrefs::SetString("Stamp", "soon");
    EXPECT_THROW(DM::GetDateTimeFromPrefs("Stamp", fallback), std::invalid_argument);
}

TEST_F(SavedData, SerializedValuesFallBackAndReportBrokenEntries) {
    using Ferrokit::Modules::Data::GetSerializedFromPrefs;
    Ferrokit::Modules::Data::SetSerializableToPrefs("Best", Serial{12, "ada"});
    Serial read = GetSerializedFromPrefs<Serial>("Best", Serial{});
    EXPECT_EQ(read.Score, 12);
    EXPECT_EQ(read.Name, "ada");
    PlayerPrefs::SetString("Best", "{not json");
    // The score of -1 shows that the caller's fallback came back and not a default Serial, whose
    // score is 0.
    EXPECT_EQ(GetSerializedFromPrefs<Serial>("Best", Serial{-1, ""}).Score, -1);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[DataManager]: couldn't get correct data for serializable from key \"Best\""), 1);
}

TEST_F(SavedData, PrefsToggleAndColours) {
    // With nothing stored, the first toggle on a default of true gives true and saves it; the
    // second one flips it.
    EXPECT_TRUE(Prefs::ToggleBool("Music", true));
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);
    EXPECT_FALSE(Prefs::ToggleBool("Music", true));
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    // The value 2 separates the two readers. Each gets the opposite of its expected result as the
    // default, so neither answer can come from the fallback.
    PlayerPrefs::SetInt("Odd", 2);
    EXPECT_FALSE(Prefs::GetBool("Odd", true)) << "only 1 reads as true here";
    EXPECT_TRUE(Ferrokit::Modules::Data::DataManager<MData>::GetBoolFromPrefs("Odd", false));
    Prefs::SetColor("Tint", Color(1, 0, 0, 1));
    EXPECT_EQ(PlayerPrefs::GetString("Tint"), "#FF0000FF");
    EXPECT_EQ(Prefs::GetColor("Tint", Color::White()), Color(1, 0, 0, 1));
    EXPECT_EQ(Prefs::GetColor("Unset", Color(0, 0, 1, 1)), Color(0, 0, 1, 1));
    // Unreadable text gives a fully transparent black and not the default, which is kept for a
    // missing key.
    PlayerPrefs::SetString("Tint", "not a colour");
    EXPECT_EQ(Prefs::GetColor("Tint", Color::White()), Color(0, 0, 0, 0));
}

namespace {
// Keeps the flag as it was during initialisation; a look at it after the load could not prove the
// order.
class MReadsFlag : public Ferrokit::Core::ManagersCore::Manager<MReadsFlag> {
public:
    bool SeenOnEnable = false;

protected:
    Async::Task<void> ManagerInitialization() override {
        SeenOnEnable = Corvane::Tessaroid::AppCore::AppParameters::LoadLevelInMenu();
        return Async::CompletedTask();
    }
};
} // namespace

TEST_F(SavedData, TheLoadLevelInMenuFlagIsSetBeforeAnyManagerInitialises) {
    using Corvane::Tessaroid::AppCore::AppParameters;
    EXPECT_FALSE(AppParameters::LoadLevelInMenu());
    MReadsFlag* reader = nullptr;
    SceneManager::RegisterScene("Main", [&] {
        reader = GameObject::Create("Manager")->AddComponent<MReadsFlag>(); // placed before the parameters
        GameObject::Create("AppParameters")->AddComponent<AppParameters>(true);
    });
    SceneManager::LoadSceneAsync("Main");
    StepFrames(1);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->SeenOnEnable);
}

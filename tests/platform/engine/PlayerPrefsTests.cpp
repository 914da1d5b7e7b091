/*
 * Checks PlayerPrefs as a static front for whichever PrefsStore is set, and the default path
 * PrefsStore derives from the environment. Both the store setting and the environment belong to
 * the whole process, so the fixture's destructor and ScopedEnv undo what a test changed.
 */
#include "PrefsTestSupport.h"

#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"

#include <cstdlib>
#include <optional>

namespace PrefsTests {
namespace {

using Engine::PlayerPrefs;
using Engine::PrefsStore;

class PrefsPlayerPrefs : public PrefsTest {
protected:
    ~PrefsPlayerPrefs() override {
        // Detaching comes first: the store a test set is a local that is gone by now, and
        // DeleteAll must empty PlayerPrefs' own store so that no key reaches another test.
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(PrefsPlayerPrefs, WorksOnTheStoreSetAndOnItsOwnWhileNoneIs) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("Level", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 1);

    auto store = PrefsStore::Open(_file);
    PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(&PlayerPrefs::Store(), store.get());
    // Setting a store does not carry over the keys of the one used before.
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    PlayerPrefs::SetInt("Level", 2);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::SetString("Name", "p");
    PlayerPrefs::SetString("Gone", "g");
    PlayerPrefs::DeleteKey("Gone");
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", ""), "p");
    // Level holds an integer, so reading it as a string gives the default instead of a conversion.
    EXPECT_EQ(PlayerPrefs::GetString("Level", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::Save());

    auto reopened = PrefsStore::Open(_file);
    // The keys come back sorted, not in the order they were set, and without the deleted one.
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"Level", "Name", "Volume"}));
    EXPECT_EQ(reopened->GetInt("Level", 0), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    PlayerPrefs::SetStore(nullptr);
    // The value in PlayerPrefs' own store outlived both the swap and the DeleteAll on the other
    // store.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 1);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied because a later setenv may invalidate the pointer from getenv.
        // If there was none, _old stays unset and the destructor removes the variable.
        if (const char* old = std::getenv(name)) _old = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(_name, value->c_str(), 1);
        else
            unsetenv(_name);
    }
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PrefsDefaultPath, FollowsTheDataHomeThenTheHomeFolder) {
    struct Case {
        std::optional<std::string> DataHome;
        std::string Expected;
    };
    // Only an absolute data home is used; an unset, empty or relative one falls back to the folder
    // under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/tessaroid/prefs.sqlite"},
        {std::nullopt, "/home/player/.local/share/tessaroid/prefs.sqlite"},
        {"", "/home/player/.local/share/tessaroid/prefs.sqlite"},
        {"relative/data", "/home/player/.local/share/tessaroid/prefs.sqlite"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.DataHome);
        EXPECT_EQ(PrefsStore::DefaultPath(), c.Expected) << "XDG_DATA_HOME=" << c.DataHome.value_or("(unset)");
    }
}

} // namespace
} // namespace PrefsTests

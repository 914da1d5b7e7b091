#pragma once
#include <string>

namespace Corvane::Tessaroid::Autoplay {

// The saved data of a headless demo: a folder of its own in the temporary directory, removed with
// everything in it (the store, its journal, a copy set aside) when this object goes. The player's
// own saves file is never touched by a demo.
class DemoSaves {
public:
    // Rounds a demo plays before it quits.
    static constexpr int kRounds = 3;

    DemoSaves() = default;
    DemoSaves(const DemoSaves&) = delete;
    DemoSaves& operator=(const DemoSaves&) = delete;
    ~DemoSaves();

    // Creates the folder; false with the reason when the temporary directory refuses it.
    bool Create(std::string* problem);
    // The saves file inside the folder; empty before Create.
    const std::string& PrefsPath() const { return _prefsPath; }

private:
    std::string _folder;
    std::string _prefsPath;
};

} // namespace Corvane::Tessaroid::Autoplay

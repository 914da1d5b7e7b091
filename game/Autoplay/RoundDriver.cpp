/*
 * Drives whole rounds through the screens using queued pointer taps, and turns the outcome into
 * printed lines and an exit status. Start launches Run, a coroutine that waits for the main menu
 * and then loops over the rounds: press play, wait for the finish event, press continue, wait for
 * the menu, print. The helpers repeat a press until the button reports a click, or poll a
 * condition, each with a limit in game time. On a failure Run awaits Fail and then returns itself.
 */
#include "game/Autoplay/RoundDriver.h"

#include "async/Awaitables.h"
#include "engine/Application.h"
#include "engine/ResettableStatic.h"
#include "engine/Time.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/DeliveryStats.h"
#include "game/AppCore/AppCore.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/UI/UIM.h"
#include "game/UI/UIPSettings.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIButton.h"
#include "viewkit/UIViewTransition.h"

#include <fmt/format.h>

#include <cstdio>

namespace Corvane::Tessaroid::Autoplay {
namespace {
// Stays 0 unless Fail writes 1, so a run that reaches its end needs no success step.
Engine::ResettableStatic<int> g_exitStatus(0);
}

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;

int RoundDriver::ExitStatus() { return *g_exitStatus; }

// Nobody awaits the detached task, so its result can leave only through the printed lines and the
// exit status.
void RoundDriver::Start() { Run().Forget(); }

namespace {

// Presses a button as a finger would: down and up over its centre, through the event system.
void TapButton(Engine::Component& button) {
    auto* rect = button.GetComponent<Engine::UI::RectTransform>();
    // Without a rectangle there is nowhere to tap; the caller notices only when its time limit
    // runs out.
    if (!rect) return;
    const Engine::Rect area = rect->ScreenRect();
    // A button at X 100 with width 80 is tapped at X 140.
    const Engine::Vector2 centre(area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f);
    Engine::UI::EventSystem::QueuePointerDown(0, centre);
    Engine::UI::EventSystem::QueuePointerUp(0, centre);
}

bool Shown(const Engine::Component* entity) { return entity && entity->GetGameObject().ActiveInHierarchy(); }

// Taps the button until it has taken a click; a tap can miss while a fade still covers the screen.
// Gives up after `limit` seconds of game time.
Async::Task<bool> PressUntilClicked(Engine::UI::Button* button, double limit) {
    // A missing button fails at once instead of using up the limit.
    if (!button) co_return false;
    bool clicked = false;
    // The handler writes to a local of this coroutine, so the subscription has to be disposed
    // before the coroutine ends.
    Rx::DisposablePtr watch = button->OnClick().Subscribe([&clicked](Rx::Unit) { clicked = true; });
    const double started = Engine::Time::Now();
    // The click is tested before each further tap, so a toggle whose click has registered is not
    // pressed a second time.
    while (!clicked && Engine::Time::Now() - started < limit) {
        if (button->IsInteractable()) TapButton(*button);
        co_await Async::Delay(0.5);
    }
    watch->Dispose();
    co_return clicked;
}

// The same for a button of the view kit.
Async::Task<bool> PressUntilClicked(Corvane::FrameworkUI::UIButton* button, double limit) {
    if (!button) co_return false;
    bool clicked = false;
    Rx::DisposablePtr watch = button->OnClick().AddListener([&clicked] { clicked = true; });
    const double started = Engine::Time::Now();
    while (!clicked && Engine::Time::Now() - started < limit) {
        // This overload taps whenever the button is active in the hierarchy; it does not ask
        // whether it is interactable.
        if (button->GetGameObject().ActiveInHierarchy()) TapButton(*button);
        co_await Async::Delay(0.5);
    }
    watch->Dispose();
    co_return clicked;
}

// Waits until `done` holds, at most `limit` seconds of game time.
template <class F> Async::Task<bool> WaitUntil(F done, double limit) {
    const double started = Engine::Time::Now();
    // The condition is tested before the clock, so one that already holds returns true without
    // waiting a frame. Lambdas passed here may capture the caller's locals by reference, because
    // the caller stays suspended until this returns.
    while (!done()) {
        if (Engine::Time::Now() - started > limit) co_return false;
        co_await Async::NextFrame();
    }
    co_return true;
}

// Applies to each wait separately, not to a round as a whole; start-up gets twice as much, 120
// seconds.
constexpr double kScreenLimitSeconds = 60.0;
constexpr double kLookSeconds = 0.6; // a player's glance at what a tap changed
constexpr double kMenuPauseSeconds = 1.0;
constexpr double kRoundEndPauseSeconds = 1.5;

// A figure stays 0 when the status file cannot be opened or lacks its line.
struct MemoryUse {
    double ResidentMB = 0.0;
    double PeakMB = 0.0;
};

// The process's resident and peak resident memory, from the kernel's accounting.
MemoryUse CurrentMemoryUse() {
    MemoryUse use;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            // sscanf returns 1 only when the label matches and a number follows, so other lines
            // fall through. The kernel counts in kB: 204800 becomes 200.0 MB.
            if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) use.ResidentMB = kilobytes / 1024.0;
            else if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) use.PeakMB = kilobytes / 1024.0;
        }
        std::fclose(status);
    }
    return use;
}

} // namespace

// Ends only itself, so each caller must co_return after awaiting it. The text is taken by
// reference, which holds because callers await the call in the same expression that builds the
// string.
Async::Task<void> RoundDriver::Fail(const std::string& why) {
    std::printf("%s\n", why.c_str());
    std::fflush(stdout);
    *g_exitStatus = 1;
    Engine::Application::Quit();
    co_return;
}

// Each step checks the state behind the screen as well as the click, and the first mismatch
// returns its reason. A full visit leaves the sound setting and the fold-out as it found them.
Async::Task<std::string> RoundDriver::VisitSettings() {
    namespace Kit = Corvane::FrameworkUI;
    auto* panel = UIM::ResolveUIEntity<UI::UIPSettings>();
    auto* data = Managers::Resolve<AppManagers::MData>();
    if (!Shown(panel) || !data) co_return "the settings gear is not on the main menu";
    if (!co_await PressUntilClicked(panel->SettingsButton(), kScreenLimitSeconds) || !panel->IsOpened())
        co_return "the gear did not fold the settings out";
    co_await Async::Delay(kLookSeconds);
    const bool sound = data->SoundEnabled.Value();
    // Starting with sound on, the loop expects off and then on, which ends at the original value.
    for (bool expected : {!sound, sound}) {
        if (!co_await PressUntilClicked(panel->SoundButton(), kScreenLimitSeconds) || data->SoundEnabled.Value() != expected)
            co_return fmt::format("the sound toggle did not turn the sound {0}", expected ? "on" : "off");
        co_await Async::Delay(kLookSeconds);
    }
    // The info button opens the view kit's settings popup; its close button hides it again.
    auto* kit = Engine::Object::FindObjectOfType<Kit::HyperCasual::UIManager>();
    Kit::UIBaseCanvas* screen = kit ? kit->SettingsCanvas() : nullptr;
    auto* popup = screen ? screen->GetComponentInChildren<Kit::HyperCasual::UISettingsView>(true) : nullptr;
    if (!popup) co_return "the settings popup is not in the scene";
    // A popup without a transition counts as settled; otherwise neither its showing nor its hiding
    // animation may be running.
    auto settled = [popup] {
        auto* transition = popup->Transition();
        return !transition || (!transition->IsActiveShowingAnim() && !transition->IsActiveHidingAnim());
    };
    if (!co_await PressUntilClicked(panel->InfoButton(), kScreenLimitSeconds) ||
        !co_await WaitUntil([&] { return Shown(popup) && settled(); }, kScreenLimitSeconds))
        co_return "the info button did not open the settings popup";
    co_await Async::Delay(kLookSeconds * 2);
    Kit::UIButton* close = nullptr;
    // The close button is recognised by the handler name wired to its click. If several match, the
    // last one wins; if none does, the pointer stays null and the press below fails immediately.
    for (Kit::UIButton* button : popup->GetComponentsInChildren<Kit::UIButton>())
        for (const Kit::UIEventCall& call : button->OnClick().PersistentCalls())
            if (call.Method == "ClickHideSettingsButtonHandler") close = button;
    // Closing is judged by the canvas object's own active flag, not by the popup inside it.
    if (!co_await PressUntilClicked(close, kScreenLimitSeconds) ||
        !co_await WaitUntil([&] { return !screen->GetGameObject().ActiveSelf(); }, kScreenLimitSeconds))
        co_return "the settings popup did not close";
    co_await Async::Delay(kLookSeconds);
    // The same gear button folds the panel both ways, so this time success means it is no longer
    // open.
    if (!co_await PressUntilClicked(panel->SettingsButton(), kScreenLimitSeconds) || panel->IsOpened())
        co_return "the gear did not fold the settings in";
    co_return std::string();
}

Async::Task<void> RoundDriver::Run() {
    // The app's own start-up brings up the main menu; the player waits for it like anyone.
    const double bootStarted = Engine::Time::Now();
    // The initialised flag is tested first, so the UI is not asked for the menu before the app is
    // ready.
    while (!AppCore::AppCore::AppInitialized().Value() || !Shown(UIM::ResolveUIEntity<UI::UIWMain>())) {
        if (Engine::Time::Now() - bootStarted > kScreenLimitSeconds * 2) {
            co_await Fail("The main menu did not appear.");
            co_return;
        }
        co_await Async::NextFrame();
    }
    auto* game = Managers::Resolve<AppManagers::MGame>();
    auto* data = Managers::Resolve<AppManagers::MData>();
    if (!game || !data) {
        co_await Fail("Rounds cannot start: the round managers did not register.");
        co_return;
    }
    for (int round = 1; round <= _rounds; ++round) {
        // Clears the counters so that the figures printed below belong to this round alone.
        Core::DeliveryStats::Reset();
        // Read before play, so the report names the level that was started; a stored 0 is shown as
        // level 1.
        const int levelNumber = data->Level.Value() + 1;
        bool finished = false, won = false;
        // Subscribed before play is tapped so that an early finish cannot be missed. The handler
        // refers to locals of this iteration, so each way out below disposes it.
        Rx::DisposablePtr end = game->OnRoundFinished.Subscribe([&](bool victory) {
            finished = true;
            won = victory;
        });
        // A player looks at the menu for a moment before tapping play.
        co_await Async::Delay(kMenuPauseSeconds);
        // A run of a single round never gets here.
        if (round == kSettingsVisitRound) {
            const std::string failed = co_await VisitSettings();
            if (!failed.empty()) {
                end->Dispose();
                co_await Fail(fmt::format("Settings visit FAILED before round {0}: {1}.", round, failed));
                co_return;
            }
            std::printf("Settings visit before round %d: sound off and on again, the settings popup opened and closed\n", round);
            co_await Async::Delay(kMenuPauseSeconds);
        }
        auto* menu = UIM::ResolveUIEntity<UI::UIWMain>();
        if (!co_await PressUntilClicked(menu ? menu->PlayButton() : nullptr, kScreenLimitSeconds)) {
            end->Dispose();
            co_await Fail(fmt::format("Round {0} FAILED: the play button took no press.", round));
            co_return;
        }
        // The clock starts once play has taken its click, so the menu pause and the settings visit
        // do not count towards the round.
        const double started = Engine::Time::Now();
        while (!finished && Engine::Time::Now() - started < kRoundLimitSeconds) co_await Async::NextFrame();
        end->Dispose();
        const double seconds = Engine::Time::Now() - started;
        const auto stats = Core::DeliveryStats::Current();
        if (!finished) {
            co_await Fail(fmt::format("Round {0} FAILED: level {1} not finished within {2:.0f} s of game time "
                                      "(progress {3}%, delivered {4}, rejected {5})",
                                      round, levelNumber, kRoundLimitSeconds, game->RoundProgressPercent.Value(),
                                      stats.Delivered, stats.Rejected));
            co_return;
        }
        // The round-end window pays the reward on continue and takes the player back to the menu.
        UI::UIWRoundEnd* roundEnd = nullptr;
        const double endStarted = Engine::Time::Now();
        // The window is resolved again every frame, and the last result is kept for the checks
        // that follow.
        while (!Shown(roundEnd = UIM::ResolveUIEntity<UI::UIWRoundEnd>()) && Engine::Time::Now() - endStarted < kScreenLimitSeconds)
            co_await Async::NextFrame();
        // A player reads the result before going on.
        if (Shown(roundEnd)) co_await Async::Delay(kRoundEndPauseSeconds);
        // Visibility is checked again because the wait above may have timed out, or the window may
        // have gone during the pause.
        if (!Shown(roundEnd) || !co_await PressUntilClicked(roundEnd->ContinueButton(), kScreenLimitSeconds)) {
            co_await Fail(fmt::format("Round {0} FAILED: the round-end window did not take the continue press.", round));
            co_return;
        }
        const double menuStarted = Engine::Time::Now();
        // Waiting for the menu before printing lets the money figure include the reward paid on
        // continue.
        while (!Shown(UIM::ResolveUIEntity<UI::UIWMain>()) && Engine::Time::Now() - menuStarted < kScreenLimitSeconds)
            co_await Async::NextFrame();
        std::printf("%s\n", fmt::format("Round {0}: level {1}, {2}, {3:.1f} s, delivered {4}, rejected {5}, lost {6}, money {7}",
                                        round, levelNumber, won ? "won" : "lost", seconds, stats.Delivered, stats.Rejected,
                                        stats.Lost, data->Money.Value())
                                .c_str());
        if (_reportMemory) {
            const MemoryUse memory = CurrentMemoryUse();
            std::printf("Memory after round %d: resident %.1f MB, peak %.1f MB\n", round, memory.ResidentMB, memory.PeakMB);
        }
        // Flushed per round so that progress shows up even when the output is piped.
        std::fflush(stdout);
    }
    Engine::Application::Quit();
}

} // namespace Corvane::Tessaroid::Autoplay

/*
 * Exercises the UIM facade with a manager that is missing, disabled, late or present. The
 * operations that don't wait sit in one table, so both states without a registered manager are
 * held to the same expectations, and each call must leave its own error. The waiting operations
 * return tasks, which the tests move forward with AdvanceSeconds and check just before and just
 * after the moment they should finish. Effects are read from the manager itself, the captured log
 * and the hook journal, not from the facade.
 */
#include "UIFixture.h"

#include "framework/Core/UI/UIM.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace UITest;
using Ferrokit::Core::UI::UIM;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Compared as a whole, so a prefix, suffix or object tag added to the message makes the test fail.
constexpr const char* kNotInitialized = "[MUI]: Action failed. UI Manager is not initialized yet.";

struct ImmediateCase {
    const char* Name;
    // Checks its own return value, because the loop that runs the table sees no results and can
    // judge only the log.
    std::function<void()> Call;
};

// Every operation of the facade that does not wait for the manager.
const std::vector<ImmediateCase>& ImmediateOperations() {
    // Built on the first call and then shared by both passes. The lambdas capture nothing, so no
    // entry can hold on to a fixture that has ended.
    static const std::vector<ImmediateCase> operations{
        {"ResolveUIEntity<T>", [] { EXPECT_EQ(UIM::ResolveUIEntity<WindowA>(), nullptr); }},
        {"ResolveUIEntity(type)", [] { EXPECT_EQ(UIM::ResolveUIEntity(std::type_index(typeid(WindowA))), nullptr); }},
        {"HideAllUI", [] { UIM::HideAllUI(); }},
        {"HideAllPanels", [] { UIM::HideAllPanels(); }},
        {"SetFadeColor", [] { UIM::SetFadeColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)); }},
    };
    return operations;
}

} // namespace

using UIFacade = UIFixture;

TEST_F(UIFacade, AnImmediateOperationWithoutARegisteredManagerLogsOneUntaggedErrorAndDoesNothing) {
    // The log is cleared before each operation, so the count of one belongs to that operation
    // alone. An ASSERT in here returns from the lambda only: the remaining operations are skipped,
    // but the test goes on after the call.
    auto expectOneErrorEach = [this](const char* when) {
        for (const ImmediateCase& operation : ImmediateOperations()) {
            SCOPED_TRACE(std::string(operation.Name) + " " + when);
            Log().Clear();
            operation.Call();
            ASSERT_EQ(Log().Entries().size(), 1u);
            const Engine::LogCapture::Entry& line = Log().Entries()[0];
            EXPECT_EQ(line.Level, Engine::LogLevel::Error);
            EXPECT_EQ(line.Text, kNotInitialized);
            EXPECT_EQ(line.ContextId, 0) << "no context object";
        }
    };
    expectOneErrorEach("before the manager exists");

    // The fade starts blue while the table's SetFadeColor passes red, and a window is opened for
    // HideAllUI to close. A call that still reached the disabled manager would therefore show in
    // the checks below.
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(), true}}), {.StartFadeColor = {0.0f, 0.0f, 1.0f, 1.0f}});
    manager->OpenWindow(manager->ResolveUIEntity<WindowA>());
    // Disabling takes the manager out of the registry but does not destroy it, so the pointer can
    // still be queried afterwards.
    manager->SetEnabled(false);
    expectOneErrorEach("after the manager was disabled");
    const Engine::GameObject& fade = Container(*manager, "FadeImage").GetGameObject();
    EXPECT_EQ(fade.GetComponent<Engine::UI::Image>()->GetColor(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f)) << "colour unchanged";
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), manager->ResolveUIEntity<WindowA>()) << "nothing was hidden";
}

TEST_F(UIFacade, ImmediateOperationsForwardToTheRegisteredManagerWithoutWaiting) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(), true}, {EntityTemplate<PanelP>(), true}}));
    auto* window = manager->ResolveUIEntity<WindowA>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(UIM::ResolveUIEntity<WindowA>(), window);
    EXPECT_EQ(UIM::ResolveUIEntity(std::type_index(typeid(WindowA))), window);
    EXPECT_EQ(UIM::ResolveUIEntity<WindowB>(), nullptr) << "not registered: null at once";

    manager->OpenWindow(window);
    manager->DisplayPanel(manager->ResolveUIEntity<PanelP>());
    // Only red, green and blue are taken over: alpha 0.5 goes in and the image is expected to keep
    // 1.0. The visibility of the fade is read from the CanvasGroup in the FadeOut test.
    UIM::SetFadeColor(Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Container(*manager, "FadeImage").GetGameObject().GetComponent<Engine::UI::Image>()->GetColor(),
              Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // WindowA is the only window on the stack, so nothing is left open. With a second window below
    // it, that one would be reopened.
    UIM::HideAllUI();
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), nullptr);
    EXPECT_THAT(manager->ShowedPanels(), IsEmpty());
    // Also covers the WindowB lookup above: an unregistered type gives null without an error,
    // unlike an unregistered manager.
    EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());
}

TEST_F(UIFacade, AWaitingOperationStartedBeforeTheManagerRunsInFullOnceItRegisters) {
    Async::Task<void> fadeOut = UIM::FadeOut(1.0f);
    // Two seconds exceed the one-second fade, so a duration counted from the call would be over
    // before the manager exists.
    AdvanceSeconds(2.0);
    EXPECT_FALSE(fadeOut.IsCompleted());

    UIManager* manager = CreateUI(Config({})); // starts covered
    const Engine::UI::CanvasGroup* fade = Container(*manager, "FadeImage").GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
    AdvanceSeconds(0.9);
    EXPECT_FALSE(fadeOut.IsCompleted()) << "the duration counts from the manager's registration";
    EXPECT_GT(fade->Alpha(), 0.0f);
    // 0.9 + 0.2 = 1.1 seconds since the registration, just past the duration of 1.0.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(fadeOut.IsCompleted());
    EXPECT_EQ(fade->Alpha(), 0.0f);
    EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());
}

TEST_F(UIFacade, GenericPanelOperationsWaitForTheManagerButOnlyDisplayWaitsForThePanel) {
    // The two-second OnCreation keeps PanelP unregistered, which lets hide and display meet the
    // same missing panel.
    UIManager* manager = CreateUI(Config({{EntityTemplate<PanelP>([](PanelP& panel) { panel.CreationSeconds = 2.0; }), true}}));
    Async::Task<void> hide = UIM::HidePanel<PanelP>();
    EXPECT_TRUE(hide.IsCompleted()) << "not registered yet: nothing to hide";
    Async::Task<void> display = UIM::DisplayPanel<PanelP>();
    AdvanceSeconds(1.9);
    EXPECT_FALSE(display.IsCompleted());
    // Brings the total to 2.1 seconds, past the 2.0 of the creation; the display then runs without
    // another call.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(display.IsCompleted());
    auto* panel = manager->ResolveUIEntity<PanelP>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(JournalOf("PanelP"), ElementsAre("OnCreation", "OnShowBegin", "ShowAnimation", "OnShowEnd"))
        << "the early hide was not kept for later";
}

TEST_F(UIFacade, ClosingWithoutAnOpenWindowLogsTheManagersWarning) {
    CreateUI(Config({}));
    Async::Task<void> close = UIM::CloseCurrentWindow();
    EXPECT_TRUE(close.IsCompleted());
    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Warning),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text,
                                             "[UIManager]: Nothing to close. There is no open window.")));
}

// With no manager at all the registry gives up after 30 seconds and says so; the operation then
// does nothing, also when a manager turns up later.
TEST_F(UIFacade, AWaitingOperationWhoseManagerNeverComesEndsWithTheRegistrysTimeOut) {
    Async::Task<void> open = UIM::OpenWindow<WindowA>();
    AdvanceSeconds(29.9);
    EXPECT_FALSE(open.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(open.IsCompleted());
    const std::vector<Engine::LogCapture::Entry> errors = Log().EntriesAt(Engine::LogLevel::Error);
    // Must stop the test on a mismatch, since both elements are indexed next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Text, "[ManagersContainer]: Awaiting for Ferrokit.Core.UI.Manager.UIManager Manager timed out!");
    // Only the start is compared, because the trace itself varies. rfind with position 0 can match
    // nowhere but at the beginning.
    EXPECT_EQ(errors[1].Text.rfind("StackTrace: ", 0), 0u) << errors[1].Text;

    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(), true}}));
    // Gives an open that had been kept back the frames to run now that WindowA is available.
    StepFrames(2);
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), nullptr) << "nothing was queued";
}

TEST_F(UIFacade, ResolvingAnEntityThatNeverRegistersYieldsNullAfterTheGivenTimeOut) {
    // The manager is present, so only the entity's own two-second limit counts here, not the
    // registry's 30 seconds.
    CreateUI(Config({}));
    Async::Task<WindowB*> never = UIM::ResolveUIEntityAsync<WindowB>(2.0f);
    AdvanceSeconds(1.9);
    EXPECT_FALSE(never.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_EQ(never.Result(), nullptr);
    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Error),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text,
                                             "[UIManager]: Awaiting for UI Entity (UITest.WindowB) registration timed out!")));
}

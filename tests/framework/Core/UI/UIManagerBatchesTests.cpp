/*
 * Pins down the frame in which each configured entity is created, relative to the manager's
 * creation, and the log lines written about it. Each case turns its factories into a
 * configuration, creates the manager, steps a few frames and compares the recorded frames with the
 * expected offsets. The same offsets are then used to rebuild the frame numbers that the log lines
 * must end with.
 */
#include "UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace UITest;
using ::testing::IsEmpty;

namespace {

// The manager's own lines of the info log, in order.
std::vector<std::string> ManagerInfoLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.EntriesAt(Engine::LogLevel::Info))
        if (entry.Text.rfind("[UIManager]: ", 0) == 0) lines.push_back(entry.Text);
    return lines;
}

} // namespace

struct BatchCase {
    const char* Name;
    // Factories instead of finished templates, because the parameter values are built before the
    // test bodies run; each test makes its own templates. The flag asks for creation at start-up.
    std::vector<std::pair<std::function<TemplatePtr()>, bool>> Entries;
    // Frame of each entity's creation, counted from the frame in which the manager was created.
    std::map<std::string, int> CreatedAtFrame;
    // Affects the log only: the creation frames are compared before this is looked at.
    bool LogEnabled;
};

class UIManagerBatches : public UIFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(UIManagerBatches, StartUpEntitiesAreMadeWithinTheManagersCreationAndLaterOnesOnePerFrame) {
    const BatchCase& row = GetParam();
    std::vector<std::pair<TemplatePtr, bool>> entries;
    for (const auto& [make, atStartUp] : row.Entries) entries.emplace_back(make(), atStartUp);
    // Moves the manager's creation away from the first frame, so an absolute frame number cannot
    // pass for an offset.
    StepFrames(3);
    // Read before CreateUI, so entities made inside that call get offset 0.
    const int creationFrame = Engine::Time::FrameCount();
    CreateUI(Config(entries), UISettings{.LogEnabled = row.LogEnabled});
    // More frames than the largest expected offset, 1, so an entity made too late or too often
    // still shows up.
    StepFrames(5);

    std::map<std::string, int> created;
    for (const auto& [name, frame] : g_creationFrame) created[name] = frame - creationFrame;
    // Compares whole maps: an entity missing from the expectation fails the test just like a wrong
    // frame.
    EXPECT_EQ(created, row.CreatedAtFrame);

    std::vector<std::string> lines = ManagerInfoLines(Log());
    if (!row.LogEnabled) {
        EXPECT_THAT(lines, IsEmpty());
        return;
    }
    // Three entities, for example, must give exactly six lines.
    ASSERT_EQ(lines.size(), 2 * row.CreatedAtFrame.size()) << "one line of each kind per entity";
    for (const auto& [name, offset] : row.CreatedAtFrame) {
        const std::string instantiated = "[UIManager]: " + name + " => instantiated at ";
        const std::string registered = "[UIManager]: " + name + " => registered at ";
        // The log carries absolute frames, so the offset is added back: a manager made in frame 10
        // and offset 1 give 11.
        const std::string frame = " -> frame = " + std::to_string(creationFrame + offset);
        auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(instantiated, 0) == 0; });
        auto second = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(registered, 0) == 0; });
        ASSERT_NE(first, lines.end()) << name;
        ASSERT_NE(second, lines.end()) << name;
        EXPECT_LT(first, second) << name << ": instantiation is written first";
        EXPECT_TRUE(first->ends_with(frame)) << *first;
        EXPECT_TRUE(second->ends_with(frame)) << *second;
    }
}

// Later entities start in the manager's own frame if nothing was made at start-up, hence WindowA
// at 0 and PanelP at 1; otherwise they start one frame on. The flag outranks the position in the
// list: PanelQ stands second but comes last. An empty later entry uses up no frame, so WindowA
// after it is still at 0.
INSTANTIATE_TEST_SUITE_P(
    Configurations, UIManagerBatches,
    ::testing::Values(
        BatchCase{"TwoAtStartUpOneLater",
                  {{[] { return EntityTemplate<WindowA>(); }, true},
                   {[] { return EntityTemplate<PanelQ>(); }, false},
                   {[] { return EntityTemplate<PanelP>(); }, true}},
                  {{"WindowA", 0}, {"PanelP", 0}, {"PanelQ", 1}},
                  true},
        BatchCase{"NoneAtStartUp",
                  {{[] { return EntityTemplate<WindowA>(); }, false}, {[] { return EntityTemplate<PanelP>(); }, false}},
                  {{"WindowA", 0}, {"PanelP", 1}},
                  true},
        BatchCase{"EntriesWithoutTemplateAreSkipped",
                  {{[] { return TemplatePtr(); }, true},
                   {[] { return TemplatePtr(); }, false},
                   {[] { return EntityTemplate<WindowA>(); }, false}},
                  {{"WindowA", 0}},
                  true},
        BatchCase{"LogOff",
                  {{[] { return EntityTemplate<WindowA>(); }, true}, {[] { return EntityTemplate<PanelP>(); }, false}},
                  {{"WindowA", 0}, {"PanelP", 1}},
                  false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.Name); });

/*
 * Checks how operations attached to one object are found and run by class through a registry, and
 * how type-erased arguments are checked before they reach a typed Run. The fixture assembles the
 * operations and the registry on an inactive object and then activates it, so the tests start with
 * registration done. A refused call shows up as a logged error together with a task that is
 * already complete.
 */
#include "async/Async.h"
#include "engine/Engine.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using Ferrokit::Core::OperationsCore::OperationBase;
using Ferrokit::Core::OperationsCore::Operations;

namespace Ops {

class OpenMenu : public OperationBase<> {
public:
    int Runs = 0;
    Async::Task<void> Run() override {
        // The count goes up before the first suspension, so a caller sees it as soon as Run
        // returns, while the task stays open for one second of game time.
        ++Runs;
        co_await Async::Delay(1.0);
    }
};

class SlowerOpenMenu : public OpenMenu {};

class TakesLevel : public OperationBase<int> {
public:
    std::vector<int> Seen;
    using OperationBase<int>::Run;
    Async::Task<void> Run(int level) override {
        Seen.push_back(level);
        return Async::CompletedTask();
    }
};

} // namespace Ops

using namespace Ops;

class OperationsRegistry : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* holder = GameObject::Create("Operations");
        // The holder stays inactive until the operations, the registry and the child are in place,
        // so that activation meets the complete set.
        holder->SetActive(false);
        open = holder->AddComponent<OpenMenu>();
        level = holder->AddComponent<TakesLevel>();
        holder->AddComponent<Operations>();
        child = GameObject::Create("Child", &holder->GetTransform())->AddComponent<SlowerOpenMenu>();
        holder->SetActive(true);
    }
    OpenMenu* open = nullptr;
    TakesLevel* level = nullptr;
    SlowerOpenMenu* child = nullptr;
};

TEST_F(OperationsRegistry, RunByClassCompletesWhenTheOperationDoes) {
    Async::Task<void> run = Operations::Run<OpenMenu>();
    EXPECT_EQ(open->Runs, 1);
    // 0.9 s falls short of the one-second delay; the further 0.2 s brings the total to 1.1 s and
    // passes it.
    AdvanceSeconds(0.9);
    EXPECT_FALSE(run.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(OperationsRegistry, UnregisteredClassesAreReportedAndCompleteAtOnce) {
    // Child objects are not looked at, and a subclass is registered only under its own class.
    EXPECT_TRUE(Operations::Run<SlowerOpenMenu>().IsCompleted());
    EXPECT_EQ(child->Runs, 0);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[Operations]: Ops.SlowerOpenMenu operation is not registered"), 1);
    // The lookup goes by exact class, so a registered OpenMenu does not answer for its own base.
    EXPECT_TRUE(Operations::Run<OperationBase<>>().IsCompleted());
    EXPECT_EQ(Log().Count(LogLevel::Error,
                          "[Operations]: Ferrokit.Core.OperationsCore.OperationBase<void> operation is not registered"),
              1);
}

TEST_F(OperationsRegistry, ArgumentsAreCheckedAgainstTheOperationsType) {
    OperationBase<>& asBase = *level;
    EXPECT_TRUE(asBase.Run(std::any(std::string("seven"))).IsCompleted());
    EXPECT_TRUE(asBase.Run(std::any()).IsCompleted());
    EXPECT_EQ(Log().Count(LogLevel::Error, "[Operations]: operation Ops.TakesLevel called with incorrect arguments"), 2);
    asBase.Run(std::any(7));
    // With no argument at all the operation receives 0, whereas the empty std::any above is
    // refused.
    asBase.Run();
    EXPECT_EQ(level->Seen, (std::vector<int>{7, 0})) << "Run() passes the empty value of the argument type";
}

using OperationsDuplicates = Testing::HeadlessFixture;

TEST_F(OperationsDuplicates, ASecondOperationOfAClassStopsTheRegistration) {
    GameObject* holder = GameObject::Create("Operations");
    holder->SetActive(false);
    holder->AddComponent<OpenMenu>();
    holder->AddComponent<OpenMenu>();
    holder->AddComponent<TakesLevel>();
    holder->AddComponent<Operations>();
    holder->SetActive(true);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "An item with the same key has already been added"), 1);
    // TakesLevel was added after the duplicate pair, so its absence shows that nothing past the
    // second OpenMenu was registered.
    EXPECT_TRUE(Operations::Run<TakesLevel>().IsCompleted());
    EXPECT_EQ(Log().Count(LogLevel::Error, "[Operations]: Ops.TakesLevel operation is not registered"), 1);
}

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/AppCore/AppCore.h"
#include "game/AppCore/AppLoader.h"
#include "game/GameTypes.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

namespace {

using Corvane::Tessaroid::AppCore::AppLoader;
using Corvane::Tessaroid::AppCore::AppCore;

// The loader as the loading scene holds it: a panel with a canvas group, the "Loading" label beneath
// it, an object that survives the load of the main scene.
class AppLoaderTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        SetFrameStep(0.01);
        Engine::SceneManager::RegisterScene(AppLoader::MainSceneName, [] {});
    }

    AppLoader* CreateLoader() {
        Engine::GameObject* object = Engine::GameObject::Create("AppLoader");
        object->SetActive(false);
        Engine::Object::DontDestroyOnLoad(object);
        object->AddComponent<Engine::UI::RectTransform>();
        Group = object->AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject* labelObject = Engine::GameObject::Create("LoadingText", &object->GetTransform());
        labelObject->AddComponent<Engine::UI::RectTransform>();
        Label = labelObject->AddComponent<Engine::UI::TextLabel>();
        Label->SetText("Loading");
        auto* loader = object->AddComponent<AppLoader>();
        Testing::SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*loader, "_loadingText") = Label;
        object->SetActive(true);
        return loader;
    }

    Engine::Ref<Engine::UI::CanvasGroup> Group;
    Engine::Ref<Engine::UI::TextLabel> Label;
};

// The label keeps its authored text for the first period, then cycles one to three dots.
TEST_F(AppLoaderTest, LoadingLabelCyclesItsDotsEveryThreeTenthsOfASecond) {
    CreateLoader();
    Engine::UI::TextLabel* label = Label.Get();

    struct Sample {
        double at; // seconds after enable
        const char* text;
    };
    double elapsed = 0.0;
    for (const Sample s : {Sample{0.25, "Loading"}, Sample{0.35, "Loading."}, Sample{0.55, "Loading."}, Sample{0.65, "Loading.."},
                           Sample{0.95, "Loading..."}, Sample{1.25, "Loading."}, Sample{1.55, "Loading.."}}) {
        AdvanceSeconds(s.at - elapsed);
        elapsed = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(label->Text(), s.text);
    }
}

TEST_F(AppLoaderTest, OnceTheAppIsInitialisedItFadesOutOverHalfASecondAndGoes) {
    Engine::Ref<AppLoader> loader = CreateLoader();
    StepFrames(10); // the main scene is in place
    EXPECT_FLOAT_EQ(Group->Alpha(), 1.0f);
    AppCore::AppInitialized().SetValue(true);
    AdvanceSeconds(0.25);
    EXPECT_FALSE(Label->GetGameObject().ActiveSelf()) << "the loading line goes as the menu shows through";
    EXPECT_GT(Group->Alpha(), 0.0f);
    EXPECT_LT(Group->Alpha(), 1.0f);
    AdvanceSeconds(0.3);
    EXPECT_EQ(loader.Get(), nullptr);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

// Its wait for the app ends with the loader: the flag set afterwards reaches nothing of it.
TEST_F(AppLoaderTest, DestroyedWhileWaitingForTheAppItLeavesNothingBehindThatTheFlagCouldReach) {
    Engine::Ref<AppLoader> loader = CreateLoader();
    StepFrames(10);
    ASSERT_NE(loader.Get(), nullptr);
    Engine::Object::Destroy(&loader->GetGameObject());
    StepFrames(1);
    ASSERT_EQ(loader.Get(), nullptr);
    AppCore::AppInitialized().SetValue(true);
    StepFrames(60);
    EXPECT_EQ(AppCore::AppInitialized().ObserverCount(), 0);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

} // namespace

/*
 * Samples the loading label at set times to check how its dots cycle. The loader is built
 * inactive, given its label and then activated, which starts the clock the sample times count
 * from.
 */
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/AppCore/AppLoader.h"
#include "game/GameTypes.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

namespace {

using Corvane::Tessaroid::AppCore::AppLoader;

class AppLoaderTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        // Steps of 10 ms are fine enough for the samples, which lie 0.05 s, or five frames, from
        // the nearest change of text.
        SetFrameStep(0.01);
    }
};

// The label keeps its authored text for the first period, then cycles one to three dots.
TEST_F(AppLoaderTest, LoadingLabelCyclesItsDotsEveryThreeTenthsOfASecond) {
    Engine::GameObject* object = Engine::GameObject::Create("AppLoader");
    object->SetActive(false);
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject* labelObject = Engine::GameObject::Create("LoadingText", &object->GetTransform());
    labelObject->AddComponent<Engine::UI::RectTransform>();
    auto* label = labelObject->AddComponent<Engine::UI::TextLabel>();
    label->SetText("Loading");
    auto* loader = object->AddComponent<AppLoader>();
    Testing::SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*loader, "_loadingText") = label;
    object->SetActive(true);

    struct Sample {
        double at; // seconds after enable
        const char* text;
    };
    // Sample times are absolute while AdvanceSeconds takes a span, so each turn advances by the
    // difference: 0.35 - 0.25 is 0.1 s. The sample at 1.25 catches the wrap from three dots to
    // one.
    double elapsed = 0.0;
    for (const Sample s : {Sample{0.25, "Loading"}, Sample{0.35, "Loading."}, Sample{0.55, "Loading."}, Sample{0.65, "Loading.."},
                           Sample{0.95, "Loading..."}, Sample{1.25, "Loading."}, Sample{1.55, "Loading.."}}) {
        AdvanceSeconds(s.at - elapsed);
        elapsed = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(label->Text(), s.text);
    }
}

} // namespace

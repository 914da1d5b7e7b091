#pragma once
#include "async/Async.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "framework/Core/UI/UIPanel.h"
#include "framework/Core/UI/UIPopUpPanel.h"
#include "framework/Core/UI/UISelfDependentPanel.h"
#include "framework/Core/UI/UIWindow.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"
#include "rx/Disposable.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace UITest {

using Ferrokit::Core::UI::UIConfig;
using Ferrokit::Core::UI::UIEntity;
using Ferrokit::Core::UI::UIPanel;
using Ferrokit::Core::UI::UIWindow;
using Ferrokit::Core::UI::Manager::UIManager;
using TemplatePtr = std::shared_ptr<Engine::Template>;

// What the test entities did, in order: "<class>.<hook>", and "<class>.~<bag>" when a probe
// subscription in one of the entity's bags was disposed.
inline std::vector<std::string> g_journal;
// The frame at which each entity's OnCreation started, by class.
inline std::map<std::string, int> g_creationFrame;

// An entity that writes its hooks down. Its animations and its creation wait the given seconds of
// game time; with Probes on it puts one subscription into each bag it fills during a show or hide.
template <class Base> class Recorded : public Base {
public:
    double CreationSeconds = 0.0;
    double ShowSeconds = 0.0;
    double HideSeconds = 0.0;
    bool Probes = false;
    bool HadManagerAtCreation = false;
    std::function<void()> AtShowBegin; // runs inside OnShowBegin, to look at the state around it

    UIManager* Manager() const { return this->_uiManager.Get(); }
    std::string ClassName() const { return Engine::ShortTypeName(std::type_index(typeid(*this))); }

    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    Async::Task<void> ShowAnimation() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    Async::Task<void> HideAnimation() override;
    void OnHideEnd() override;

private:
    void Note(const std::string& what) const;
    Rx::DisposablePtr Probe(const std::string& what) const;
};

// The hooks are defined once, in UIFixture.cpp, for each of these bases.
extern template class Recorded<UIWindow>;
extern template class Recorded<Ferrokit::Core::UI::UIWindowDependentPanel>;
extern template class Recorded<Ferrokit::Core::UI::UISelfDependentPanel>;
extern template class Recorded<Ferrokit::Core::UI::UIPopUpPanel>;
extern template class Recorded<UIPanel>;

class WindowA : public Recorded<UIWindow> {};
class WindowB : public Recorded<UIWindow> {};
class WindowC : public Recorded<UIWindow> {};
class PanelP : public Recorded<Ferrokit::Core::UI::UIWindowDependentPanel> {};
class PanelQ : public Recorded<Ferrokit::Core::UI::UIWindowDependentPanel> {};
class PanelR : public Recorded<Ferrokit::Core::UI::UIWindowDependentPanel> {};
class SelfPanel : public Recorded<Ferrokit::Core::UI::UISelfDependentPanel> {};
class PopUp : public Recorded<Ferrokit::Core::UI::UIPopUpPanel> {};
class PlainPanel : public Recorded<UIPanel> {}; // derives from UIPanel directly: no kind

// A template named after T whose root carries a canvas group and a T; `configure` sets the new
// instance up before anything runs on it.
template <class T> TemplatePtr EntityTemplate(std::function<void(T&)> configure = {}) {
    return std::make_shared<Engine::CodeTemplate>(Engine::ShortTypeNameOf<T>(), [configure](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
        root.AddComponent<Engine::UI::CanvasGroup>();
        T* entity = root.AddComponent<T>();
        if (configure) configure(*entity);
    });
}

inline void SetAccompanyingPanels(UIWindow& window, std::vector<TemplatePtr> panels) {
    Testing::SerializedField<std::vector<TemplatePtr>>(window, "_accompanyingPanels") = std::move(panels);
}

struct UISettings {
    bool StartFaded = true;
    Engine::Color StartFadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool LogEnabled = false;
};

// A headless engine with a portrait 1080 x 1920 screen and the UI root as the main scene holds it.
class UIFixture : public Testing::HeadlessFixture {
protected:
    void SetUp() override;

    static std::shared_ptr<UIConfig> Config(std::vector<std::pair<TemplatePtr, bool>> entries);

    // Builds the UI root inactive, sets its fields as the editor would, then activates it: the
    // manager's creation, and its enable, run inside this call.
    UIManager* CreateUI(std::shared_ptr<UIConfig> config, UISettings settings = {});

    static Engine::Transform& Container(UIManager& manager, const char* name);

    static std::vector<std::string> JournalOf(const std::string& name);

    // Awaited by the test: fails the test if the task has not completed.
    template <class T> static T Completed(const Async::Task<T>& task) {
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (!std::is_void_v<T>) return task.IsCompleted() ? task.Result() : T{};
    }
};

} // namespace UITest

/*
 * Implements the recording entities and the set-up that the UI tests share. The hooks write their
 * names to a global journal, and some also put a probe into a bag or wait for the configured
 * seconds. SetUp empties the journal and the frame map, which outlive a single test, and CreateUI
 * then builds a manager whose fields are in place before it wakes.
 */
#include "UIFixture.h"

#include <stdexcept>

namespace UITest {

template <class Base> Async::Task<void> Recorded<Base>::OnCreation() {
    // Keyed by class, so a second instance of the same class overwrites the frame of the first.
    g_creationFrame[ClassName()] = Engine::Time::FrameCount();
    HadManagerAtCreation = Manager() != nullptr;
    Note("OnCreation");
    if (CreationSeconds > 0.0) co_await Async::Delay(CreationSeconds);
}

template <class Base> void Recorded<Base>::OnShowBegin() {
    Note("OnShowBegin");
    if (AtShowBegin) AtShowBegin();
    if (Probes) this->ShowtimeDisposables().Add(Probe("~showtime"));
}

template <class Base> Async::Task<void> Recorded<Base>::ShowAnimation() {
    Note("ShowAnimation");
    if (Probes) this->ShowAnimationDisposables().Add(Probe("~showAnimation"));
    if (ShowSeconds > 0.0) co_await Async::Delay(ShowSeconds);
}

template <class Base> void Recorded<Base>::OnShowEnd() { Note("OnShowEnd"); }

template <class Base> void Recorded<Base>::OnHideBegin() {
    Note("OnHideBegin");
    // Filled here and not in HideAnimation, because a hide without animation skips that hook and
    // its bag would have nothing to show when cleared.
    if (Probes) this->HideAnimationDisposables().Add(Probe("~hideAnimation"));
}

template <class Base> Async::Task<void> Recorded<Base>::HideAnimation() {
    Note("HideAnimation");
    if (HideSeconds > 0.0) co_await Async::Delay(HideSeconds);
}

template <class Base> void Recorded<Base>::OnHideEnd() { Note("OnHideEnd"); }

template <class Base> void Recorded<Base>::Note(const std::string& what) const { g_journal.push_back(ClassName() + "." + what); }

template <class Base> Rx::DisposablePtr Recorded<Base>::Probe(const std::string& what) const {
    // Both strings are captured by value, so the entry can be written without touching the entity.
    return Rx::Disposable::Create([name = ClassName(), what] { g_journal.push_back(name + "." + what); });
}

// The member definitions are visible only in this file, so a new base needs a line here and a
// matching extern declaration in the header, or its users fail to link.
template class Recorded<UIWindow>;
template class Recorded<Ferrokit::Core::UI::UIWindowDependentPanel>;
template class Recorded<Ferrokit::Core::UI::UISelfDependentPanel>;
template class Recorded<Ferrokit::Core::UI::UIPopUpPanel>;
template class Recorded<UIPanel>;

void UIFixture::SetUp() {
    HeadlessFixture::SetUp();
    Engine::Screen::SetSize(1080, 1920);
    g_journal.clear();
    g_creationFrame.clear();
}

std::shared_ptr<UIConfig> UIFixture::Config(std::vector<std::pair<TemplatePtr, bool>> entries) {
    auto config = std::make_shared<UIConfig>();
    for (auto& [prefab, atStartUp] : entries) config->UIEntities.push_back({prefab, atStartUp});
    return config;
}

UIManager* UIFixture::CreateUI(std::shared_ptr<UIConfig> config, UISettings settings) {
    Engine::GameObject* root = Engine::GameObject::Create("UI");
    // An active root would let the manager start as soon as it is added, before the fields below
    // are written.
    root->SetActive(false);
    root->AddComponent<Engine::UI::Canvas>();
    root->AddComponent<Engine::UI::CanvasScaler>();
    UIManager* manager = root->AddComponent<UIManager>();
    Testing::SerializedField<std::shared_ptr<UIConfig>>(*manager, "_uiConfig") = std::move(config);
    Testing::SerializedField<bool>(*manager, "_startFaded") = settings.StartFaded;
    Testing::SerializedField<Engine::Color>(*manager, "_startFadeColor") = settings.StartFadeColor;
    Testing::SerializedField<bool>(*manager, "_logEnabled") = settings.LogEnabled;
    root->SetActive(true);
    return manager;
}

Engine::Transform& UIFixture::Container(UIManager& manager, const char* name) {
    Engine::Transform* found = manager.GetTransform().Find(name);
    // The result is a reference, so a missing container has to throw instead of coming back as
    // null.
    if (!found) throw std::logic_error(std::string("no container ") + name);
    return *found;
}

// Keeps journal order and strips the prefix: for "SelfPanel" the entry "SelfPanel.OnShowEnd"
// matches at position 0 and loses 9 + 1 characters, leaving "OnShowEnd". The dot in the prefix
// keeps out classes whose longer names merely start the same way.
std::vector<std::string> UIFixture::JournalOf(const std::string& name) {
    std::vector<std::string> own;
    for (const std::string& entry : g_journal)
        if (entry.rfind(name + ".", 0) == 0) own.push_back(entry.substr(name.size() + 1));
    return own;
}

} // namespace UITest

#pragma once
#include "engine/Component.h"
#include "engine/SerializedField.h"

namespace Engine::UI {

// Alpha and input switches for a whole UI subtree. Groups nest: the effective alpha is the product of
// the groups from the element up to the canvas (stopping after a group that ignores its parents), and
// one group that is not interactable, or does not block raycasts, switches that off for everything
// beneath it.
class CanvasGroup final : public Component {
public:
    ~CanvasGroup() override;
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The combined effect of every group on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("alpha", &CanvasGroup::_alpha), MakeField("interactable", &CanvasGroup::_interactable),
                          MakeField("blocksRaycasts", &CanvasGroup::_blocksRaycasts),
                          MakeField("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)};
    }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine::UI

/*
 * Combines the canvas groups found from an object up through its ancestors into one alpha or one
 * switch. The three Effective queries share one upward walk and differ only in their visitor,
 * which returns false to end it early. With no group on the way, alpha stays 1 and both switches
 * stay on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Engine::UI {

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Walks the groups from `object` upwards, stopping after one that ignores its parents.
template <class Visit> void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* walk = &object.GetTransform(); walk; walk = walk->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : walk->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!visit(*group)) return;
            // Only noted here, so that the remaining groups on this same object still count before
            // the walk ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 each give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        interactable = group.Interactable();
        // The first group that is off settles the answer.
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace Engine::UI

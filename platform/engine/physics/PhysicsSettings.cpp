/*
 * Holds the layer names, tags and ignored layer pairs, and derives from the pairs one 32-bit
 * collision mask per layer. Pairs are stored by name and resolved to indices in RebuildMatrix, the
 * only place that fills the masks; the constructor, SetCurrent and IgnoreLayerCollision all end up
 * there. Each rebuild takes a new revision number, by which the simulation notices that its copy
 * of the masks is out of date.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/LayerNames.h"
#include "engine/Log.h"
#include "engine/ResettableStatic.h"

#include <algorithm>

namespace Engine {
namespace {

// Incremented before use, so the first matrix gets 1; the simulation reads a stored revision of 0
// as having taken no matrix yet.
uint64_t g_revisions = 0;

ResettableStatic<std::shared_ptr<PhysicsSettings>> g_current;

const PhysicsSettings& Defaults() {
    static const PhysicsSettings defaults;
    return defaults;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }

// Layer names in templates and scenes are the names of the current settings.
const bool g_namesLayers = LayerNames::SetSource(
    [](std::string_view name) { return PhysicsSettings::Current().NameToLayer(name); },
    [](int layer) -> const std::string& { return PhysicsSettings::Current().LayerName(layer); });

} // namespace

PhysicsSettings::PhysicsSettings() : _layers(kLayerCount) {
    _layers[kDefaultLayer] = "Default";
    _layers[kUILayer] = "UI";
    _layers[kBlockLayer] = "Block";
    _layers[kCollectedBlockLayer] = "CollectedBlock";
    _tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController", "Block", "BucketInner"};
    RebuildMatrix();
}

const PhysicsSettings& PhysicsSettings::Current() {
    const auto& current = g_current.Get();
    return current ? *current : Defaults();
}

void PhysicsSettings::SetCurrent(std::shared_ptr<PhysicsSettings> settings) {
    // Loaded fields bypass the setters, so the masks must be derived before the object becomes
    // current. Setting the same object again also gives it a new revision.
    if (settings) settings->RebuildMatrix();
    g_current.Get() = std::move(settings);
}

const std::string& PhysicsSettings::LayerName(int layer) const {
    static const std::string none;
    return ValidLayer(layer) && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<size_t>(layer)] : none;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unused layers have empty names; without this check an empty name would match the first of
    // them, layer 1 in the defaults.
    if (name.empty()) return -1;
    // A loaded list may be shorter or longer than 32 until RebuildMatrix resizes it.
    const int count = std::min(static_cast<int>(_layers.size()), kLayerCount);
    for (int layer = 0; layer < count; ++layer)
        if (_layers[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

bool PhysicsSettings::HasTag(std::string_view tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_masks[static_cast<size_t>(layerA)] & (1u << layerB)) == 0;
}

uint32_t PhysicsSettings::CollisionMask(int layer) const { return ValidLayer(layer) ? _masks[static_cast<size_t>(layer)] : 0u; }

std::string PhysicsSettings::PairName(int layerA, int layerB) const {
    auto name = [&](int layer) { return LayerName(layer).empty() ? std::to_string(layer) : LayerName(layer); };
    return name(layerA) + "|" + name(layerB);
}

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Debug::LogError("IgnoreLayerCollision: layers are numbered 0 to 31, got " + std::to_string(layerA) + " and " +
                        std::to_string(layerB) + ".");
        return;
    }
    // The list of pairs stays the single source of truth, so the settings write back as they read.
    auto samePair = [&](const std::vector<std::string>& pair) {
        if (pair.size() != 2) return false;
        // An unknown name gives -1, which equals neither valid layer, so malformed entries stay in
        // the list.
        int a = NameToLayer(pair[0]), b = NameToLayer(pair[1]);
        return (a == layerA && b == layerB) || (a == layerB && b == layerA);
    };
    // The pair is erased even when it is about to be ignored, so repeated calls never list it
    // twice.
    std::erase_if(_ignoredLayerPairs, samePair);
    if (ignore) {
        if (LayerName(layerA).empty() || LayerName(layerB).empty()) {
            Debug::LogError("IgnoreLayerCollision: layer pair " + PairName(layerA, layerB) +
                            " has an unnamed layer; name it in the physics settings first.");
        } else {
            _ignoredLayerPairs.push_back({LayerName(layerA), LayerName(layerB)});
        }
    }
    RebuildMatrix();
}

void PhysicsSettings::RebuildMatrix() {
    // Must precede the name lookups: a short list gains unnamed layers, and names past the 32nd
    // are dropped.
    _layers.resize(kLayerCount);
    _masks.fill(~0u);
    for (size_t i = 0; i < _ignoredLayerPairs.size(); ++i) {
        const auto& pair = _ignoredLayerPairs[i];
        const int a = pair.size() == 2 ? NameToLayer(pair[0]) : -1;
        const int b = pair.size() == 2 ? NameToLayer(pair[1]) : -1;
        if (a < 0 || b < 0) {
            Debug::LogError("Physics settings: ignoredLayerPairs[" + std::to_string(i) +
                            "] must name two layers of the settings' layer list.");
            continue;
        }
        // Both directions are cleared to keep the matrix symmetric: for Block (8) and UI (5), mask
        // 8 loses bit 5 and mask 5 loses bit 8.
        _masks[static_cast<size_t>(a)] &= ~(1u << b);
        _masks[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Unique across all settings objects, so a switch between two of them is a change too.
    _revision = ++g_revisions;
}

} // namespace Engine

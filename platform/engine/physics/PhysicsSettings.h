#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/Asset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The project's physics settings: the names of the 32 layers, the list of tags, and which pairs of
// layers do not collide (everything collides unless listed). The physics world reads Current() at
// every step; the matrix takes effect at the next step after SetCurrent or IgnoreLayerCollision.
//
// Data: {"layers": [32 names, "" for unused], "tags": [...], "ignoredLayerPairs": [["Block", "UI"], ...]}
class PhysicsSettings final : public Asset {
public:
    static constexpr int kLayerCount = 32;
    // Indices of the layers the defaults name.
    static constexpr int kDefaultLayer = 0, kUILayer = 5, kBlockLayer = 8, kCollectedBlockLayer = 9;

    // The built-in layer names and tags, and an empty list of ignored pairs.
    PhysicsSettings();

    // The settings made current last; the built-in defaults until then (and again with each new engine).
    static const PhysicsSettings& Current();
    // Null returns to the defaults. Rebuilds the collision matrix from the listed pairs.
    static void SetCurrent(std::shared_ptr<PhysicsSettings> settings);

    // Empty for an unnamed layer or an index out of range.
    const std::string& LayerName(int layer) const;
    // The index of the layer with this name, -1 when none has it.
    int NameToLayer(std::string_view name) const;
    const std::vector<std::string>& Tags() const { return _tags; }
    bool HasTag(std::string_view tag) const;

    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // The layers that `layer` collides with, one bit per layer.
    uint32_t CollisionMask(int layer) const;
    // Changes whenever the matrix of any settings object changes: the world compares it to catch up.
    uint64_t Revision() const { return _revision; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("layers", &PhysicsSettings::_layers), MakeField("tags", &PhysicsSettings::_tags),
                          MakeField("ignoredLayerPairs", &PhysicsSettings::_ignoredLayerPairs)};
    }

private:
    // The loader fills the named fields directly; the matrix is derived from them here.
    void RebuildMatrix();
    std::string PairName(int layerA, int layerB) const;

    std::vector<std::string> _layers;
    std::vector<std::string> _tags;
    std::vector<std::vector<std::string>> _ignoredLayerPairs;
    std::array<uint32_t, kLayerCount> _masks{};
    uint64_t _revision = 0;
};

} // namespace Engine

#pragma once
#include "engine/Math.h"
#include "engine/voxel/VoxFile.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A procedural model the generator can make. Each shape paints its parts in colour roles (walls,
// roof, windows...), first role first.
struct VoxelShape {
    std::string_view Name;
    std::string_view Description;
    std::string_view SizeMeaning; // what --size measures, in voxels
    int MinSize, DefaultSize, MaxSize;
    int RoleCount; // 2..4
    std::array<std::string_view, 4> Roles;
    std::array<Color32, 4> DefaultColors;
};

struct VoxelShapeResult {
    std::optional<VoxFile> File;
    std::string Error; // empty on success

    explicit operator bool() const { return File.has_value(); }
};

// Simple, recognisable models for a casual game (a house, a tree, a car...), made the same way on
// every run. Only the shell is kept: voxels with all six neighbours filled can never be seen.
class VoxelShapes {
public:
    static std::span<const VoxelShape> All();
    static const VoxelShape* Find(std::string_view name);

    // One model of `name` at `size`, painted with 2 colours up to the shape's role count: roles take
    // the colours in order, and roles past the last colour take the last one. Palette indices
    // 1..colors.size() are the colours; the rest of the palette is the default one.
    static VoxelShapeResult Generate(std::string_view name, int size, std::span<const Color32> colors);
};

} // namespace Engine

/*
 * Checks the single mesh that VoxelMeshBuilder makes from a voxel model. One group of tests counts
 * faces for small models, where a face survives only if the cell beyond it is empty. The others
 * look at geometry: winding, normals and colours of each triangle, then the bounds for each origin
 * mode. The models are written by hand or filled by two helpers, so that expected numbers can be
 * worked out on paper.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxelMeshBuilder.h"

#include <ostream>

namespace VoxTests {
namespace {

using Engine::Vector3;
using Engine::VoxelMeshBuilder;
using Engine::VoxModel;

// Fills a cube with colour 1, x running fastest. Coordinates are stored in bytes, so side may not
// exceed 256.
VoxModel Full(int side) {
    VoxModel model{{side, side, side}, {}};
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) model.Voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), 1});
    return model;
}

// std::erase removes by equality of the whole voxel, so the colour given here must match the one
// Full uses. For side 3 the centre is (1, 1, 1), which is enclosed on all sides.
VoxModel FullWithoutCentre(int side) {
    VoxModel model = Full(side);
    const int centre = side / 2;
    std::erase(model.Voxels, Engine::Voxel{uint8_t(centre), uint8_t(centre), uint8_t(centre), 1});
    return model;
}

// Faces counts visible squares; the test derives the triangle and vertex counts from it.
struct FaceCase {
    const char* Name;
    VoxModel Model;
    size_t Faces;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.Name; }

// Each voxel brings 6 faces and each touching pair hides 2. Two neighbours leave 12 - 2 = 10
// whether or not their colours match, and the L leaves 18 - 4 = 14. Touching along an edge hides
// nothing. The full cube shows 6 sides of 9 squares, 54.
const FaceCase FaceCases[] = {
    {"OneVoxel", {{1, 1, 1}, {{0, 0, 0, 1}}}, 6},
    {"TwoSideBySide", {{2, 1, 1}, {{0, 0, 0, 1}, {1, 0, 0, 2}}}, 10},
    {"TwoStacked", {{1, 1, 2}, {{0, 0, 0, 1}, {0, 0, 1, 1}}}, 10},
    {"TwoTouchingAtAnEdge", {{2, 1, 2}, {{0, 0, 0, 1}, {1, 0, 1, 1}}}, 12},
    {"LOfThree", {{2, 2, 1}, {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}}}, 14},
    {"FullCube", Full(3), 54},
    {"CubeWithAHiddenHole", FullWithoutCentre(3), 60}, // the hole's six walls face empty cells
};

class VoxelMeshFaces : public ::testing::TestWithParam<FaceCase> {};

// A face is 2 triangles over 4 vertices of its own, so one voxel gives 12 triangles and 24
// vertices. Neighbouring faces are neither merged nor made to share vertices, even when their
// colour is the same.
TEST_P(VoxelMeshFaces, KeepsOnlyFacesBetweenFilledAndEmpty) {
    const auto mesh = VoxelMeshBuilder::Build(GetParam().Model, Engine::DefaultVoxPalette());
    EXPECT_EQ(mesh->TriangleCount(), 2 * GetParam().Faces);
    EXPECT_EQ(mesh->Vertices.size(), 4 * GetParam().Faces);
    EXPECT_EQ(mesh->Normals.size(), mesh->Vertices.size());
    EXPECT_EQ(mesh->Colors.size(), mesh->Vertices.size());
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(VoxModels, VoxelMeshFaces, ::testing::ValuesIn(FaceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Triangles wind counter-clockwise seen from outside, like the shared box, and carry their voxel's
// colour; each face lies on the side of its voxel that its normal points to.
TEST(VoxelMeshBuilder, FacesPointOutwardWithTheirVoxelsColour) {
    Engine::VoxPalette palette = Engine::DefaultVoxPalette();
    palette[5] = {200, 10, 10, 255};
    palette[9] = {10, 200, 10, 255};
    const VoxModel model{{2, 1, 1}, {{0, 0, 0, 5}, {1, 0, 0, 9}}};
    const auto mesh = VoxelMeshBuilder::Build(model, palette, 1.0f, Engine::VoxelOrigin::Corner);
    // The cross product of two edges points to the side from which the triangle looks
    // counter-clockwise. A positive dot product with the stored normal means that both agree.
    auto windingOf = [](const Engine::Mesh& m, size_t triangle) {
        const Vector3 a = m.Vertices[m.Indices[3 * triangle]], b = m.Vertices[m.Indices[3 * triangle + 1]],
                      c = m.Vertices[m.Indices[3 * triangle + 2]];
        return glm::dot(glm::cross(b - a, c - a), m.Normals[m.Indices[3 * triangle]]);
    };
    const auto& box = *Engine::Mesh::Box();
    // The shared box is measured first, so that the sign demanded of the voxel mesh is shown to be
    // the engine's own.
    ASSERT_GT(windingOf(box, 0), 0.0f) << "the box's convention";
    for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
        EXPECT_GT(windingOf(*mesh, t), 0.0f) << "triangle " << t;
        Vector3 centre(0.0f);
        // The wall between the two voxels at x = 1 is hidden and has no triangles, so comparing
        // the centre with 1 decides without doubt which voxel a triangle belongs to.
        for (int k = 0; k < 3; ++k) centre += mesh->Vertices[mesh->Indices[3 * t + k]] / 3.0f;
        const uint32_t first = mesh->Indices[3 * t];
        // With the corner origin, voxel 0 fills x in [0, 1] and voxel 1 fills [1, 2].
        const Engine::Color expected = palette[centre.x < 1.0f ? 5 : 9].ToColor();
        EXPECT_EQ(mesh->Colors[first], expected) << "triangle " << t;
        // Half a voxel against the normal must end inside the model. On the face at x = 2 this
        // gives 1.5, while a reversed normal would give 2.5 and fail.
        const Vector3 inside = centre - 0.5f * mesh->Normals[first];
        EXPECT_TRUE(inside.x > 0 && inside.x < 2 && inside.y > 0 && inside.y < 1 && inside.z > 0 && inside.z < 1) << "triangle " << t;
    }
}

// Vox (x, y, z) is engine (x, z, y): a model tall in vox z stands tall in engine y.
TEST(VoxelMeshBuilder, ZUpModelsStandUpAndFollowTheOriginMode) {
    // Two voxels in opposite corners are enough to stretch the bounds over the whole 4 by 2 by 3
    // model.
    const VoxModel model{{4, 2, 3}, {{0, 0, 0, 1}, {3, 1, 2, 1}}};
    struct Case {
        Engine::VoxelOrigin Origin;
        Vector3 Min, Max;
    };
    // At 0.5 per voxel the model is 2 wide, 1.5 tall and 1 deep in the engine's axes. The modes
    // move that same box without resizing it.
    const Case cases[] = {
        {Engine::VoxelOrigin::BottomCenter, {-1.0f, 0.0f, -0.5f}, {1.0f, 1.5f, 0.5f}},
        {Engine::VoxelOrigin::Center, {-1.0f, -0.75f, -0.5f}, {1.0f, 0.75f, 0.5f}},
        {Engine::VoxelOrigin::Corner, {0.0f, 0.0f, 0.0f}, {2.0f, 1.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        const Engine::Bounds bounds = VoxelMeshBuilder::Build(model, Engine::DefaultVoxPalette(), 0.5f, c.Origin)->GetBounds();
        // Exact comparison works because these values are multiples of a quarter, which a float
        // holds without rounding.
        EXPECT_EQ(bounds.Min(), c.Min) << Engine::EnumName(c.Origin);
        EXPECT_EQ(bounds.Max(), c.Max) << Engine::EnumName(c.Origin);
    }
}

} // namespace
} // namespace VoxTests

/*
 * Checks how a scene graph turns stored models into voxels placed in one common grid. Small graphs
 * are built by hand from transform, group and shape nodes, and PlaceAll walks them to give cells,
 * a total size or an error. Tests then hide a node, hide a layer or close a loop in the graph to
 * see what changes. The last two tests read the graph from file bytes, one from a real sample and
 * one from a node chunk with a false length.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxScene.h"
#include "engine/voxel/VoxWriter.h"

#include <string>

namespace VoxTests {
namespace {

using Engine::VoxFile;
using Engine::VoxScene;
using Engine::VoxSceneNode;

// The default rotation 4 is the packed identity, as the first case of the rotation test shows; 0
// would not mean "no rotation".
VoxSceneNode Transform(int id, int child, glm::ivec3 translation, uint8_t rotation = 4) {
    VoxSceneNode node;
    node.NodeKind = VoxSceneNode::Kind::Transform;
    node.Id = id;
    node.Child = child;
    node.Translation = translation;
    node.Rotation = rotation;
    return node;
}
VoxSceneNode Group(int id, std::vector<int> children) {
    VoxSceneNode node;
    node.NodeKind = VoxSceneNode::Kind::Group;
    node.Id = id;
    node.Children = std::move(children);
    return node;
}
VoxSceneNode Shape(int id, int model) {
    VoxSceneNode node;
    node.NodeKind = VoxSceneNode::Kind::Shape;
    node.Id = id;
    node.Models = {model};
    return node;
}

// Two 2 x 2 x 2 models with one voxel each, in a group: the second moved 10 along x.
VoxFile TwoModelScene() {
    // The path runs from transform 0 to group 1, then through transforms 2 and 4 to shapes 3 and
    // 5, which show models 0 and 1. Each id equals the node's position in Nodes, so a test can
    // reach node 4 as Nodes[4].
    VoxFile file;
    file.Models.push_back({{2, 2, 2}, {{0, 0, 0, 1}}});
    file.Models.push_back({{2, 2, 2}, {{0, 0, 0, 2}}});
    file.Nodes = {Transform(0, 1, {0, 0, 0}), Group(1, {2, 4}), Transform(2, 3, {0, 0, 0}), Shape(3, 0),
                  Transform(4, 5, {10, 0, 0}), Shape(5, 1)};
    return file;
}

TEST(VoxScene, RotationsTurnCellsAsTheEditorPacksThem) {
    struct Case {
        uint8_t Packed;
        glm::ivec3 XAxisBecomes;
    };
    // Bits 0-1 give the column of the first row's non-zero entry, bits 2-3 that of the second row,
    // and bits 4, 5 and 6 make the rows negative. So 1 | 16 puts -1 in column 1 of row 0 and 1 in
    // column 0 of row 1, which sends x to y.
    const Case cases[] = {
        {4, {1, 0, 0}},                // identity
        {1 | 16, {0, 1, 0}},           // a quarter turn about z: rows (0 -1 0), (1 0 0), (0 0 1)
        {4 | 16 | 32, {-1, 0, 0}},     // half a turn about z
        {2 | 0 << 2 | 16, {0, 1, 0}},  // rows (0 0 -1), (1 0 0), (0 1 0)
    };
    for (const Case& c : cases) EXPECT_EQ(VoxScene::RotationOf(c.Packed) * glm::ivec3(1, 0, 0), c.XAxisBecomes) << int(c.Packed);
}

TEST(VoxScene, PlacesEveryModelByItsTransformsAndLeavesOutHiddenOnes) {
    VoxFile file = TwoModelScene();
    Engine::VoxSceneVoxels placed = VoxScene::PlaceAll(file);
    ASSERT_TRUE(placed.Error.empty()) << placed.Error;
    ASSERT_EQ(placed.Voxels.size(), 2u);
    // Size spans the filled cells, not the models' 2 x 2 x 2 boxes: cells 0 to 10 along x make 11,
    // where the boxes would make 12 x 2 x 2.
    EXPECT_EQ(placed.Size, glm::ivec3(11, 1, 1));
    EXPECT_EQ(placed.Voxels[0].Cell, glm::ivec3(0, 0, 0));
    EXPECT_EQ(placed.Voxels[1].Cell, glm::ivec3(10, 0, 0));
    EXPECT_EQ(placed.Voxels[1].ColorIndex, 2);

    file.Nodes[4].Hidden = true;
    EXPECT_EQ(VoxScene::PlaceAll(file).Voxels.size(), 1u);
    // Shown again first, so that only the layer can be what hides the model in the next check.
    file.Nodes[4].Hidden = false;
    file.Nodes[4].Layer = 3;
    file.HiddenLayers = {3};
    EXPECT_EQ(VoxScene::PlaceAll(file).Voxels.size(), 1u);

    // One model alone, as stored, whatever the graph says.
    Engine::VoxSceneVoxels one = VoxScene::PlaceModel(file, 1);
    // Layer 3 is still hidden here, so PlaceAll would leave this very model out.
    ASSERT_EQ(one.Voxels.size(), 1u);
    EXPECT_EQ(one.Voxels[0].ColorIndex, 2);
    EXPECT_FALSE(VoxScene::PlaceModel(file, 2).Error.empty());
}

TEST(VoxScene, AGraphThatContainsItselfFailsInsteadOfRecursingForever) {
    VoxFile file = TwoModelScene();
    // Transform 0 leads to group 1, which now leads back to 0.
    file.Nodes[1].Children = {2, 0};
    EXPECT_NE(VoxScene::PlaceAll(file).Error, "");
}

TEST(VoxScene, ReadsTheSceneGraphOfARealMultiModelFile) {
    VOX_REQUIRE_SAMPLES(folder);
    const Engine::VoxReadResult read = Engine::VoxReader::ReadFile(folder + "/test_multiple_model_scene.vox");
    ASSERT_TRUE(read) << read.Problem();
    EXPECT_FALSE(read->Nodes.empty());
    const Engine::VoxSceneVoxels placed = VoxScene::PlaceAll(*read);
    ASSERT_TRUE(placed.Error.empty()) << placed.Error;
    // The 41 models stand apart, so the scene is far wider than any one of them.
    EXPECT_GT(std::max(placed.Size.x, placed.Size.y), 8);
    EXPECT_GT(placed.Voxels.size(), 176u);
}

// A file with one model and a transform chunk whose attribute text claims more bytes than it has.
TEST(VoxScene, ADamagedNodeChunkIsRefusedWithAMessage) {
    VoxFile file;
    file.Models.push_back({{1, 1, 1}, {{0, 0, 0, 1}}});
    std::vector<uint8_t> bytes = Engine::VoxWriter::Write(file);
    // The header declares 12 content bytes and no children, which is true. The content is node id
    // 0, one attribute, and a text length of 255 with no byte after it.
    const std::vector<uint8_t> node = {'n', 'T', 'R', 'N', 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xff, 0, 0, 0};
    bytes.insert(bytes.end(), node.begin(), node.end());
    // The new chunk must count as one of MAIN's children, or the reader would have no reason to
    // look inside it.
    StoreU32(bytes, 16, LoadU32(bytes, 16) + uint32_t(node.size())); // MAIN's children size
    const Engine::VoxReadResult read = Engine::VoxReader::Parse(bytes, "damaged.vox");
    ASSERT_FALSE(read);
    EXPECT_NE(read.Problem().find("damaged.vox"), std::string::npos) << read.Problem();
    EXPECT_NE(read.Problem().find("nTRN"), std::string::npos) << read.Problem();
}

} // namespace
} // namespace VoxTests

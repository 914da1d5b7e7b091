/*
 * Checks the vertex, index and command lists built from a UI hierarchy. Each test adds elements
 * under a canvas, builds the list and compares commands with the elements' world corners, colours,
 * textures and fill or border settings. Commands refer to ranges of one shared index list, and
 * those indices refer to one shared vertex list, so the helpers follow that path to reach a
 * vertex. The last test calls the builder with a list it keeps, to prove that rebuilding does not
 * reallocate.
 */
#include "UiDrawFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/ui/Fonts.h"
#include "engine/rendering/ui/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "support/SerializedFieldAccess.h"

#include <memory>

using namespace Engine;
using namespace Engine::Rendering;
using namespace Engine::UI;
using UiDrawTesting::BoundsOf;
using UiDrawTesting::SignedArea;

namespace {

std::shared_ptr<Sprite> BuiltinSprite(const char* key) { return AssetDatabase::Load<Sprite>(key); }

// Quads list their corners bottom-left, bottom-right, top-right, top-left; world corners come
// bottom-left, top-left, top-right, bottom-right.
void ExpectQuadAtCorners(const UiDrawList& list, const UiDrawCommand& command, const RectTransform& rect) {
    // A failed assertion here leaves the helper, not the calling test, and spares the reads below
    // from a command that is not a single quad.
    ASSERT_EQ(command.IndexCount, 6u);
    const auto corners = rect.GetWorldCorners();
    // Indices count from the start of the shared vertex list, so the first one locates the quad's
    // first corner and the other three follow it.
    const uint32_t first = list.Indices[command.FirstIndex];
    // Maps the vertex order to the corner order: vertex 1, bottom-right, is compared with world
    // corner 3.
    const int order[4] = {0, 3, 2, 1};
    for (int k = 0; k < 4; ++k) {
        const Vector3& position = list.Vertices[first + k].Position;
        EXPECT_NEAR(position.x, corners[order[k]].x, 1e-3f) << k;
        EXPECT_NEAR(position.y, corners[order[k]].y, 1e-3f) << k;
        EXPECT_NEAR(position.z, corners[order[k]].z, 1e-3f) << k;
    }
}

// Reads the command's first vertex, which is enough where the whole command carries one colour.
float TintAlpha(const UiDrawList& list, const UiDrawCommand& command) {
    return list.Vertices[list.Indices[command.FirstIndex]].Tint.a;
}

class UiDrawListTest : public UiDrawTesting::UiDrawFixture {};

TEST_F(UiDrawListTest, ASmallCanvasGivesItsCommandsInHierarchyOrder) {
    ASSERT_NE(Fonts::Get(true), nullptr) << "fonts-dejavu-core must be installed";
    Image* background = Add<Image>(*Root, "Background", {0, 300}, {600, 200});
    background->SetColor({1, 0, 0, 1});
    TextLabel* label = Add<TextLabel>(*Root, "Level", {0, 0}, {600, 120});
    label->SetText("LEVEL 12");
    Add<Image>(*Root, "Hidden", {0, -100}, {50, 50})->GetGameObject().SetActive(false);
    Add<Image>(*Root, "Disabled", {0, -150}, {50, 50})->SetEnabled(false);
    Image* faded = Add<Image>(*Root, "Faded", {0, -300}, {200, 80});
    // The group's 0.5 multiplies the image's own alpha of 0.8 below, giving the 0.4 expected at
    // the end.
    faded->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->SetColor({1, 1, 1, 0.8f});
    // An element with zero alpha must add no geometry, even though it is active and enabled.
    Add<Image>(faded->GetGameObject(), "Invisible", {0, 0}, {20, 20})->SetColor({1, 1, 1, 0});

    const UiDrawList list = Build();
    ASSERT_EQ(list.Canvases.size(), 1u);
    const UiCanvasBatch& batch = list.Canvases[0];
    EXPECT_FALSE(batch.WorldSpace);
    EXPECT_EQ(batch.WorldCamera, nullptr);
    // Of six elements three draw: the inactive, the disabled and the fully transparent one leave
    // no command behind.
    ASSERT_EQ(batch.Commands.size(), 3u);

    const UiDrawCommand& image = batch.Commands[0];
    EXPECT_EQ(image.TextureKey, "");
    EXPECT_FALSE(image.DistanceField);
    ExpectQuadAtCorners(list, image, background->Rect());
    EXPECT_EQ(list.Vertices[list.Indices[image.FirstIndex]].Tint, Color(1, 0, 0, 1));

    const UiDrawCommand& text = batch.Commands[1];
    EXPECT_EQ(text.TextureKey, Fonts::Get(true)->AtlasKey());
    EXPECT_TRUE(text.DistanceField);
    EXPECT_EQ(text.IndexCount, 7u * 6u) << "one quad per visible character of \"LEVEL 12\"";
    // Ranges follow one another without gaps: the image takes indices 0 to 5 and the text starts
    // at 6.
    EXPECT_EQ(text.FirstIndex, image.FirstIndex + image.IndexCount);
    // The glyphs sit inside the label's rectangle, in screen pixels, centred on it.
    const auto corners = label->Rect().GetWorldCorners();
    const auto glyphs = BoundsOf(list, text);
    EXPECT_GT(glyphs.Min.x, corners[0].x);
    EXPECT_LT(glyphs.Max.x, corners[2].x);
    EXPECT_GT(glyphs.Min.y, corners[0].y);
    EXPECT_LT(glyphs.Max.y, corners[2].y);
    EXPECT_NEAR(0.5f * (glyphs.Min.x + glyphs.Max.x), 0.5f * (corners[0].x + corners[2].x), 3.0f);
    // Measure answers in canvas units, and kFactor turns them into screen pixels. The tolerance of
    // half an em allows for the glyph quads not ending exactly where the measured text does.
    EXPECT_NEAR(glyphs.Max.x - glyphs.Min.x, TextLayout::Measure("LEVEL 12", 48.0f).x * kFactor, 48.0f * kFactor * 0.5f);

    const UiDrawCommand& group = batch.Commands[2];
    ExpectQuadAtCorners(list, group, faded->Rect());
    EXPECT_FLOAT_EQ(TintAlpha(list, group), 0.4f) << "colour alpha times the group's alpha";
    EXPECT_EQ(list.Indices.size(), group.FirstIndex + group.IndexCount) << "nothing else was drawn";
}

TEST_F(UiDrawListTest, NeighboursWithTheSameTextureAndFlagsMergeIntoOneCommand) {
    auto blur = std::make_shared<Material>();
    blur->SetFloat("_Size", 3.5f);
    struct Element {
        const char* Sprite; // nullptr: no sprite
        // Seven elements form four runs. A missing sprite and the white sprite both give the empty
        // key, so the first two merge; the last one has that key too but must not join them,
        // because the elements between would then be drawn in the wrong order.
        bool Blur;
    } elements[] = {{nullptr, false}, {Sprite::kWhite, false}, {Sprite::kCircle, false}, {Sprite::kCircle, false},
                    {nullptr, true},  {nullptr, true},         {nullptr, false}};
    for (const Element& element : elements) {
        Image* image = Add<Image>(*Root, "Element", {0, 0}, {100, 100});
        if (element.Sprite) image->SetSprite(BuiltinSprite(element.Sprite));
        if (element.Blur) image->SetMaterial(blur);
    }
    const UiDrawList list = Build();
    ASSERT_EQ(list.Canvases.size(), 1u);
    const auto& commands = list.Canvases[0].Commands;
    struct Expected {
        std::string Key;
        uint32_t Indices;
        bool Blur;
    } expected[] = {{"", 12, false}, {Sprite::kCircle, 12, false}, {"", 12, true}, {"", 6, false}};
    ASSERT_EQ(commands.size(), std::size(expected));
    uint32_t next = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].TextureKey, expected[i].Key) << i;
        EXPECT_EQ(commands[i].IndexCount, expected[i].Indices) << i;
        EXPECT_EQ(commands[i].Blur, expected[i].Blur) << i;
        // The size comes from the material's "_Size" value and stays 0 for commands without blur.
        EXPECT_FLOAT_EQ(commands[i].BlurSize, expected[i].Blur ? 3.5f : 0.0f) << i;
        // Running total of the counts so far: the commands start at 0, 12, 24 and 36.
        EXPECT_EQ(commands[i].FirstIndex, next) << i;
        next += commands[i].IndexCount;
    }
}

TEST_F(UiDrawListTest, FilledImagesCoverTheirFillAmount) {
    // Covered corners are fractions from the rectangle's bottom-left. A vertical fill of 0.6 from
    // origin 1 hangs from the top, so it covers 0.4 to 1 in y. Radial origins 0 to 3 start at top,
    // right, bottom and left and sweep clockwise. An eighth from the top already reaches the
    // corner (1, 1), although the rectangle is 400 by 240: the sweep follows the rectangle's
    // proportions, as a true 45 degrees would stop at x = 0.8.
    struct Case {
        FillMethod Method;
        int Origin;
        float Amount;
        Vector2 CoveredMin, CoveredMax; // fractions of the rectangle holding the fill
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, 0.25f, {0, 0}, {1, 0.25f}},
        {FillMethod::Vertical, 1, 0.6f, {0, 0.4f}, {1, 1}},
        {FillMethod::Radial360, 0, 0.25f, {0.5f, 0.5f}, {1, 1}}, // from the top, clockwise: top-right
        {FillMethod::Radial360, 1, 0.25f, {0.5f, 0}, {1, 0.5f}}, // from the right: bottom-right
        {FillMethod::Radial360, 2, 0.25f, {0, 0}, {0.5f, 0.5f}},
        {FillMethod::Radial360, 0, 0.125f, {0.5f, 0.5f}, {1, 1}},
        {FillMethod::Radial360, 0, 0.5f, {0.5f, 0}, {1, 1}},
        {FillMethod::Radial360, 3, 0.75f, {0, 0}, {1, 1}},
        {FillMethod::Radial360, 0, 1.0f, {0, 0}, {1, 1}},
    };
    Image* image = Add<Image>(*Root, "Bar", {100, -200}, {400, 240});
    image->SetType(ImageType::Filled);
    const auto corners = image->Rect().GetWorldCorners();
    // World corner 0 is bottom-left and corner 2 is top-right, so their difference is the size on
    // screen.
    const Vector2 origin(corners[0]), size = Vector2(corners[2]) - origin;
    for (const Case& c : cases) {
        image->SetFillMethod(c.Method);
        image->SetFillOrigin(c.Origin);
        image->SetFillAmount(c.Amount);
        const UiDrawList list = Build();
        ASSERT_EQ(list.Canvases[0].Commands.size(), 1u);
        const UiDrawCommand& command = list.Canvases[0].Commands[0];
        // Positive: every triangle winds counter-clockwise.
        EXPECT_NEAR(SignedArea(list, command), c.Amount * size.x * size.y, 1e-2f * size.x * size.y)
            << static_cast<int>(c.Method) << " origin " << c.Origin << " amount " << c.Amount;
        const auto bounds = BoundsOf(list, command);
        EXPECT_NEAR(bounds.Min.x, origin.x + c.CoveredMin.x * size.x, 1e-2f) << c.Amount;
        EXPECT_NEAR(bounds.Min.y, origin.y + c.CoveredMin.y * size.y, 1e-2f) << c.Amount;
        EXPECT_NEAR(bounds.Max.x, origin.x + c.CoveredMax.x * size.x, 1e-2f) << c.Amount;
        EXPECT_NEAR(bounds.Max.y, origin.y + c.CoveredMax.y * size.y, 1e-2f) << c.Amount;
    }
    image->SetFillAmount(0.0f);
    // A zero fill drops the command altogether instead of leaving one with no indices.
    EXPECT_TRUE(Build().Canvases[0].Commands.empty());
}

TEST_F(UiDrawListTest, SlicedImagesKeepTheirBorderInCanvasUnits) {
    Image* panel = Add<Image>(*Root, "Panel", {0, 0}, {300, 120});
    panel->SetSprite(BuiltinSprite(Sprite::kRoundedRect));
    panel->SetType(ImageType::Sliced);
    const float border = panel->GetSprite()->Border().x;
    // With no border the image would have no corner cells, and the checks below would have nothing
    // to measure.
    ASSERT_GT(border, 0.0f);
    const UiImagePixels* texture = UiTextureRegistry::FindOrLoad(Sprite::kRoundedRect);
    ASSERT_NE(texture, nullptr);
    struct Case {
        Vector2 Size;
        Vector2 Scale; // of the element's own transform
        // Full slicing gives 3 x 3 = 9 cells. At a width of 40 the two borders take up the whole
        // width, so the middle column goes and 2 x 3 = 6 remain; at 40 by 40 the middle row goes
        // as well, leaving 4.
        uint32_t Quads;
    } cases[] = {{{300, 120}, {1, 1}, 9}, {{300, 120}, {0.5f, 0.5f}, 9}, {{40, 120}, {1, 1}, 6}, {{40, 40}, {1, 1}, 4}};
    for (const Case& c : cases) {
        panel->Rect().SetSizeDelta(c.Size);
        // Scaling the element shrinks its border along with it, so at half scale there is still
        // room for nine cells.
        panel->GetTransform().SetLocalScale(Vector3(c.Scale, 1.0f));
        const UiDrawList list = Build();
        ASSERT_EQ(list.Canvases[0].Commands.size(), 1u);
        const UiDrawCommand& command = list.Canvases[0].Commands[0];
        EXPECT_EQ(command.TextureKey, Sprite::kRoundedRect);
        EXPECT_EQ(command.IndexCount, c.Quads * 6) << c.Size.x << "x" << c.Size.y;
        const auto rectCorners = panel->Rect().GetWorldCorners();
        const Vector2 min(rectCorners[0]), max(rectCorners[2]);
        // The cells' areas must add up to the whole rectangle, which would fail if cells
        // overlapped or the middle were dropped while it still had room.
        EXPECT_NEAR(SignedArea(list, command), (max.x - min.x) * (max.y - min.y), 1e-2f);
        // The bottom-left corner cell: the border's width on screen (shrunk to half the element when
        // it does not fit) and the border's share of the texture.
        const float expectedWidth = std::min(border * c.Scale.x * kFactor, 0.5f * (max.x - min.x));
        bool found = false;
        for (const UiVertex& vertex : list.Vertices) {
            // Skips vertices off the bottom edge and those on the left edge, so the first one left
            // is the inner end of the bottom-left cell.
            if (std::abs(vertex.Position.y - min.y) > 1e-3f || vertex.Position.x <= min.x + 1e-3f) continue;
            EXPECT_NEAR(vertex.Position.x, min.x + expectedWidth, 1e-3f);
            // The texture share does not change when the cell is shrunk: the corner is squeezed,
            // not cropped.
            EXPECT_NEAR(vertex.Uv.x, border / static_cast<float>(texture->Width), 1e-5f);
            found = true;
            break;
        }
        // Without this the loop could pass by never meeting a vertex to check.
        EXPECT_TRUE(found);
    }
}

TEST_F(UiDrawListTest, CanvasesComeInDrawOrderAndWorldSpaceFollowsItsTransform) {
    GameObject* cameraObject = GameObject::Create("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    // Created first but sorted last among the overlays: 5 comes after the 1 of the canvas below.
    RootCanvas->SetSortingOrder(5);
    Image* top = Add<Image>(*Root, "Top", {0, 0}, {10, 10});

    GameObject* lowObject = GameObject::Create("Low");
    lowObject->AddComponent<Canvas>()->SetSortingOrder(1);
    Image* low = Add<Image>(*lowObject, "LowImage", {0, 0}, {20, 20});

    GameObject* worldObject = GameObject::Create("World");
    Canvas* world = worldObject->AddComponent<Canvas>();
    world->SetRenderMode(RenderMode::WorldSpace);
    world->SetWorldCamera(camera);
    // The highest order of all, to show that a world-space canvas still comes before the overlays
    // and is not sorted in among them.
    world->SetSortingOrder(99);
    world->Rect().SetSizeDelta({200, 100});
    worldObject->GetTransform().SetPosition({3, 2, 10});
    // At a scale of 0.01 the 60 by 30 sign measures 0.6 by 0.3 world units, and the turn of 30
    // degrees gives its corners different depths, so the comparison of z below has something to
    // catch.
    worldObject->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    worldObject->GetTransform().SetLocalEulerAngles({0, 30, 0});
    Image* sign = Add<Image>(*worldObject, "Sign", {40, 10}, {60, 30});

    GameObject* offObject = GameObject::Create("Off");
    Canvas* off = offObject->AddComponent<Canvas>();
    Add<Image>(*offObject, "OffImage", {0, 0}, {20, 20});
    off->SetEnabled(false);

    const UiDrawList list = Build();
    // Four canvases exist, and the disabled one leaves no batch, not even an empty one.
    ASSERT_EQ(list.Canvases.size(), 3u);
    EXPECT_TRUE(list.Canvases[0].WorldSpace) << "world space first, the overlay over it";
    EXPECT_EQ(list.Canvases[0].WorldCamera, camera);
    EXPECT_FALSE(list.Canvases[1].WorldSpace);
    Image* expected[] = {sign, low, top};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(list.Canvases[i].Commands.size(), 1u) << i;
        ExpectQuadAtCorners(list, list.Canvases[i].Commands[0], expected[i]->Rect());
    }
}

TEST_F(UiDrawListTest, TextOutlinesAndFadesCarryIntoTheCommand) {
    ASSERT_NE(Fonts::Get(false), nullptr) << "fonts-dejavu-core must be installed";
    GameObject* panel = GameObject::Create("Panel", &Root->GetTransform());
    // The panel carries no graphic of its own; it is there so that the label inherits the alpha of
    // a parent's group.
    panel->AddComponent<RectTransform>()->StretchToParent();
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    TextLabel* label = Add<TextLabel>(*panel, "Label", {0, 0}, {400, 100});
    label->SetText("+500 $");
    label->SetBold(false);
    label->SetColor({1, 1, 0, 0.8f});
    // Outline settings are written by their serialized field names, so renaming those fields
    // affects this test.
    Testing::SerializedField<float>(*label, "outlineWidth") = 2.0f;
    Testing::SerializedField<Color>(*label, "outlineColor") = Color(0, 0, 0, 0.5f);

    UiDrawList list = Build();
    ASSERT_EQ(list.Canvases[0].Commands.size(), 1u);
    const UiDrawCommand& command = list.Canvases[0].Commands[0];
    EXPECT_EQ(command.TextureKey, Fonts::Get(false)->AtlasKey());
    EXPECT_FLOAT_EQ(TintAlpha(list, command), 0.4f);
    // The outline's own 0.5 is multiplied by the label's 0.8 x 0.5 = 0.4, which gives 0.2.
    EXPECT_FLOAT_EQ(command.OutlineColor.a, 0.5f * 0.4f) << "the outline fades with its label";
    // Two canvas units at size 48: 2/48 em of the atlas's distance range.
    EXPECT_NEAR(command.OutlineWidth, 2.0f / 48.0f * Font::kAtlasPixelsPerEm * 0.5f / Font::kDistanceRange, 1e-5f);
    // "+500 $" has six characters, and the space gets no quad.
    EXPECT_EQ(command.IndexCount, 5u * 6u);

    const float outlineAt48 = command.OutlineWidth; // the rebuild below replaces the command
    label->SetFontSize(24.0f);
    list = Build();
    // Two units are 2/24 of an em now, against 2/48 before.
    EXPECT_NEAR(list.Canvases[0].Commands[0].OutlineWidth, 2.0f * outlineAt48, 1e-5f)
        << "the same outline is twice the share of a glyph half the size";
}

TEST_F(UiDrawListTest, RebuildingAnUnchangedUiReusesEveryBuffer) {
    ASSERT_NE(Fonts::Get(true), nullptr) << "fonts-dejavu-core must be installed";
    Add<Image>(*Root, "Panel", {0, 0}, {300, 300})->SetSprite(BuiltinSprite(Sprite::kRoundedRect));
    Add<TextLabel>(*Root, "Label", {0, 0}, {300, 80})->SetText("LEVEL 12");
    Image* bar = Add<Image>(*Root, "Bar", {0, -200}, {300, 40});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Radial360);
    bar->SetFillAmount(0.7f);
    GameObject* second = GameObject::Create("Second");
    // A second canvas brings a command buffer of its own, so reuse is checked for the nested
    // buffers as well as the shared ones.
    second->AddComponent<Canvas>()->SetSortingOrder(1);
    Add<TextLabel>(*second, "Money", {0, 0}, {300, 80})->SetText("1250");

    UiDrawList list;
    // The same list is passed in on each build, so its buffers can be kept; a list made anew each
    // time would have nothing to reuse.
    BuildUiDrawList(Screen::Size(), list);
    const size_t vertices = list.Vertices.size(), indices = list.Indices.size();
    // Addresses and capacities of the buffers after a build. The pointers are held as plain
    // addresses to compare and are not read through, since a reallocation would leave them
    // dangling.
    struct Snapshot {
        const void* Vertices;
        const void* Indices;
        const void* Canvases;
        std::vector<const void*> Commands, Keys;
        size_t VertexCapacity, IndexCapacity;
    };
    // Captures the list by reference, so each call describes the list as it stands at that moment.
    const auto snapshot = [&] {
        Snapshot s{list.Vertices.data(), list.Indices.data(), list.Canvases.data(), {}, {},
                   list.Vertices.capacity(), list.Indices.capacity()};
        for (const UiCanvasBatch& batch : list.Canvases) {
            s.Commands.push_back(batch.Commands.data());
            for (const UiDrawCommand& command : batch.Commands) s.Keys.push_back(command.TextureKey.data());
        }
        return s;
    };
    // Taken after the first build, which is free to allocate; the rebuilds are held to this state.
    const Snapshot first = snapshot();
    ASSERT_EQ(first.Commands.size(), 2u);
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        BuildUiDrawList(Screen::Size(), list);
        const Snapshot again = snapshot();
        EXPECT_EQ(list.Vertices.size(), vertices);
        EXPECT_EQ(list.Indices.size(), indices);
        // An equal address with an equal capacity means that the buffer was cleared and refilled
        // in place.
        EXPECT_EQ(again.Vertices, first.Vertices);
        EXPECT_EQ(again.Indices, first.Indices);
        EXPECT_EQ(again.Canvases, first.Canvases);
        EXPECT_EQ(again.VertexCapacity, first.VertexCapacity);
        EXPECT_EQ(again.IndexCapacity, first.IndexCapacity);
        EXPECT_EQ(again.Commands, first.Commands);
        EXPECT_EQ(again.Keys, first.Keys) << "texture keys keep their storage";
    }
}

} // namespace

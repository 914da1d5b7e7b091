/*
 * Checks the arithmetic that turns anchors, offsets, pivots and scales into rectangles, and the
 * way canvas groups combine down the hierarchy. The fixture builds one canvas with a scaler, and
 * the tests hang image elements under it. CanvasRect results are in canvas units with the origin
 * at the bottom left, while world corners of a screen-space canvas are in pixels. The scaler links
 * the two: its factor is pixels per canvas unit, so the canvas measures the screen size divided by
 * the factor.
 */
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

class CanvasLayoutTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Both sides are 2/3 of the scaler's default 1080 x 1920 reference, so the canvas is 1080
        // x 1920 units whatever the match value, and a mix-up of units and pixels shows in the
        // numbers.
        Screen::SetSize(720, 1280);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
    }

    // Adds an image and returns the RectTransform that comes with it. Tests rely on its defaults:
    // 100 x 100, centred in the parent. Passing false to SetParent keeps the local values instead
    // of preserving the world position.
    RectTransform& Child(GameObject& parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform().SetParent(&parent.GetTransform(), false);
        return child->AddComponent<Image>()->Rect();
    }

    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

// The tolerance absorbs float rounding, as factors such as 2/3 have no exact float value.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 1e-3f);
    EXPECT_NEAR(r.Y, y, 1e-3f);
    EXPECT_NEAR(r.Width, w, 1e-3f);
    EXPECT_NEAR(r.Height, h, 1e-3f);
}

// Match 0 follows the width and 1 the height: 1080 x 2400 gives 1080/1080 = 1 or 2400/1920 = 1.25.
// Between them the blend is geometric: 2160 x 1920 has the ratios 2 and 1, and match 0.5 gives
// sqrt(2) = 1.41421, not the average 1.5.
TEST_F(CanvasLayoutTest, ScalerKeepsTheReferenceLayoutOnEveryScreen) {
    struct Case {
        int Width, Height;
        float Match, Factor;
    } cases[] = {{1080, 1920, 0, 1.0f}, {720, 1280, 0, 2.0f / 3.0f}, {720, 1280, 1, 2.0f / 3.0f},
                 {1080, 2400, 0, 1.0f}, {1080, 2400, 1, 1.25f}, {2160, 1920, 0.5f, 1.41421f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.Width, c.Height);
        scaler->SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.Factor, 1e-4f) << c.Width << "x" << c.Height << " match " << c.Match;
    }
    // The scaler still has match 0.5 from the last case, which makes no difference here because
    // both ratios are 2/3.
    Screen::SetSize(720, 1280);
    ExpectRect(canvas->Rect().CanvasRect(), 0, 0, 1080, 1920);
}

TEST_F(CanvasLayoutTest, ExpandKeepsTheWholeReferenceRectangleOnScreenInEitherOrientation) {
    scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
    struct Case {
        int Width, Height;
        float CanvasWidth, CanvasHeight;
    } cases[] = {{720, 1280, 1080, 1920}, {1280, 720, 3413.333f, 1920}, {1080, 2400, 1080, 2400}, {360, 640, 1080, 1920},
                 {1000, 1000, 1920, 1920}};
    for (const Case& c : cases) {
        Screen::SetSize(c.Width, c.Height);
        const Rect area = canvas->Rect().CanvasRect();
        EXPECT_NEAR(area.Width, c.CanvasWidth, 0.01f) << c.Width << "x" << c.Height;
        EXPECT_NEAR(area.Height, c.CanvasHeight, 0.01f) << c.Width << "x" << c.Height;
    }
}

TEST_F(CanvasLayoutTest, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    RectTransform& bar = Child(*root, "Bar");
    bar.SetAnchors({0, 1}, {1, 1}); // stretched along the top edge
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({-40, 100});
    bar.SetAnchoredPosition({0, -20});
    // Width is the 1080 anchor span minus 40, and height is 100 because the anchors span none. The
    // pivot is the middle of the top edge, at x 540 and y 1920 - 20 = 1900, so the left edge is
    // 540 - 520 = 20 and the bottom 1900 - 100 = 1800.
    ExpectRect(bar.CanvasRect(), 20, 1800, 1040, 100);
    // Offsets run from the anchors to the corners: the bottom is 1800 - 1920 = -120 from the lower
    // anchor, and the right edge 1060 - 1080 = -20 from the upper one.
    EXPECT_EQ(bar.OffsetMin(), Vector2(20, -120));
    EXPECT_EQ(bar.OffsetMax(), Vector2(-20, -20));

    // Setting both offsets fixes the rectangle completely, replacing the earlier size and
    // position.
    bar.SetOffsetMin({0, -200});
    bar.SetOffsetMax({0, 0});
    ExpectRect(bar.CanvasRect(), 0, 1720, 1080, 200);

    RectTransform& icon = Child(bar.GetGameObject(), "Icon"); // centred 100 x 100 in the bar
    ExpectRect(icon.CanvasRect(), 490, 1770, 100, 100);
    // GetRect is relative to the element's own pivot, so a centred pivot gives -50 whatever the
    // place in the canvas.
    ExpectRect(icon.GetRect(), -50, -50, 100, 100);

    // World corners of a screen-space canvas are screen pixels: canvas units times the factor.
    auto corners = icon.GetWorldCorners();
    const float f = 2.0f / 3.0f;
    // Corners start at the bottom left and go clockwise: 0 bottom left, 1 top left, 2 top right.
    EXPECT_NEAR(corners[0].x, 490 * f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1770 * f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 590 * f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1870 * f, 1e-3f);
    EXPECT_NEAR(corners[1].x, corners[0].x, 1e-4f); // top-left above bottom-left
    EXPECT_NEAR(corners[1].y, corners[2].y, 1e-4f);
}

TEST_F(CanvasLayoutTest, ScaleOfAnElementAndItsParentsScalesAboutThePivot) {
    RectTransform& panel = Child(*root, "Panel");
    panel.SetSizeDelta({400, 200});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The scale halves the drawn size around the pivot at the canvas centre (540, 960), leaving
    // that centre in place.
    ExpectRect(panel.CanvasRect(), 540 - 100, 960 - 50, 200, 100);

    RectTransform& dot = Child(panel.GetGameObject(), "Dot");
    dot.SetSizeDelta({20, 20});
    dot.SetAnchoredPosition({100, 0}); // 100 units of the half-size panel: 50 canvas units
    ExpectRect(dot.CanvasRect(), 540 + 50 - 5, 960 - 5, 10, 10);
}

// Here the transform places the canvas, not the screen: 200 x 100 units at scale 0.01 are 2 x 1
// world units around (10, 5), so x runs from 9 to 11 and y from 4.5 to 5.5.
TEST_F(CanvasLayoutTest, WorldSpaceCanvasCornersFollowItsTransform) {
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->Rect().SetSizeDelta({200, 100});
    root->GetTransform().SetPosition({10, 5, 0});
    root->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto corners = canvas->Rect().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 9.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 4.5f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 11.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 5.5f, 1e-4f);
}

TEST_F(CanvasLayoutTest, NestedGroupsMultiplyAlphaAndAnyGroupSwitchesInputOff) {
    RectTransform& outer = Child(*root, "Outer");
    RectTransform& inner = Child(outer.GetGameObject(), "Inner");
    auto* outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    auto* innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetGameObject()), 0.25f);
    // Ignoring the parents stops the product at this group, leaving its own 0.5 rather than 0.25.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetGameObject()), 0.5f);

    outerGroup->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(outer.GetGameObject()));
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(inner.GetGameObject())); // ignores its parents
    // Inheriting again is needed for both checks that follow, since each switch is set only on the
    // outer group and must reach the inner element.
    innerGroup->SetIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(inner.GetGameObject()));
    outerGroup->SetBlocksRaycasts(false);
    EXPECT_FALSE(inner.GetGameObject().GetComponent<Image>()->IsRaycastable());
}

} // namespace

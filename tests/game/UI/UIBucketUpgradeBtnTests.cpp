/*
 * Builds a bucket upgrade button by hand and checks its offer, its purchases and when it hides.
 * CreateButton stores prices, money and level in the round before the button wakes, and Press and
 * ExpectOffer then work on the button it made. Prices are indexed by the bucket level, so a level
 * past the last price means there is nothing to sell.
 */
#include "game/UI/UIBucketUpgradeBtn.h"
#include "game/UI/ScreensScene.h"

namespace {

using Testing::SerializedField;

using Corvane::Tessaroid::UI::UIBucketUpgradeBtn;

class UIBucketUpgradeBtnTest : public ScreensTesting::ScreensScene {
protected:
    // The button as the gameplay window holds it, bound to `money` and bucket `level` with `prices`.
    void CreateButton(std::vector<int> prices, int money, int level = 0) {
        Round.Core->bucketSizePrices = std::move(prices);
        Round.Data->Money.SetValue(money);
        Round.Data->BucketLevel.SetValue(level);
        Object = Engine::GameObject::Create("UpgradeBtn");
        // Kept inactive until the serialized fields are filled, so the button does not wake with
        // unset references.
        Object->SetActive(false);
        Object->AddComponent<Engine::UI::RectTransform>();
        Group = Object->AddComponent<Engine::UI::CanvasGroup>();
        auto* button = Object->AddComponent<Engine::UI::Button>();
        Price = Label(*Object, "Price");
        Size = Label(*Object, "Size");
        Button = Object->AddComponent<UIBucketUpgradeBtn>();
        SerializedField<Engine::Ref<Engine::UI::CanvasGroup>>(*Button, "_cg") = Group;
        SerializedField<Engine::Ref<Engine::UI::Button>>(*Button, "_upgradeBtn") = button;
        SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*Button, "_upgradePriceTxt") = Price;
        SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*Button, "_lvlTxt") = Size;
        Object->SetActive(true);
        StepFrames(2);
    }

    // A press as the player's tap gives it, then the frames the purchase waits.
    void Press() {
        Button->UpgradeButton()->Press();
        // One frame more than the two a purchase waits before it raises the level.
        StepFrames(3);
    }

    // `size` is the number on the label, one above the saved level: level 0 shows 1. A hidden
    // button fails here too.
    void ExpectOffer(int price, int size, bool affordable) {
        EXPECT_TRUE(Object->ActiveSelf());
        EXPECT_EQ(Price->Text(), std::to_string(price));
        EXPECT_EQ(Size->Text(), "LVL SIZE: " + std::to_string(size));
        EXPECT_FLOAT_EQ(Group->Alpha(), affordable ? 1.0f : 0.5f);
        EXPECT_EQ(Group->Interactable(), affordable);
        EXPECT_EQ(Group->BlocksRaycasts(), affordable);
    }

    // Set by CreateButton and overwritten by each further call.
    Engine::GameObject* Object = nullptr;
    Engine::UI::CanvasGroup* Group = nullptr;
    Engine::UI::TextLabel* Price = nullptr;
    Engine::UI::TextLabel* Size = nullptr;
    UIBucketUpgradeBtn* Button = nullptr;
};

TEST_F(UIBucketUpgradeBtnTest, BuysTheAffordableUpgradeThenFadesForTheNextPrice) {
    CreateButton({100, 250}, 120);
    ExpectOffer(100, 1, true);

    Press();
    EXPECT_EQ(Round.Data->Money.Value(), 20);
    EXPECT_EQ(Round.Data->BucketLevel.Value(), 1);
    ExpectOffer(250, 2, false);

    // A faded button takes no presses.
    AdvanceSeconds(1.0);
    // The second that has passed rules out the half-second limit, so only the price, 250 against
    // 20, can refuse this press.
    Press();
    EXPECT_EQ(Round.Data->Money.Value(), 20);
    EXPECT_EQ(Round.Data->BucketLevel.Value(), 1);

    // Money earned later makes the same offer pressable again.
    Round.Data->Money.SetValue(300);
    StepFrames(1);
    ExpectOffer(250, 2, true);
}

TEST_F(UIBucketUpgradeBtnTest, PressesWithinHalfASecondBuyOnce) {
    // Equal prices and ample money leave time as the only reason to refuse a press.
    CreateButton({100, 100, 100}, 1000);
    Press();
    AdvanceSeconds(0.3);
    Press();
    EXPECT_EQ(Round.Data->BucketLevel.Value(), 1);
    EXPECT_EQ(Round.Data->Money.Value(), 900);

    // About 0.6 s since the purchase but only 0.3 s since the refused press, so a refused press
    // must not restart the wait.
    AdvanceSeconds(0.3);
    Press();
    EXPECT_EQ(Round.Data->BucketLevel.Value(), 2);
    EXPECT_EQ(Round.Data->Money.Value(), 800);
}

TEST_F(UIBucketUpgradeBtnTest, SavedValuesDestroyedWhileAPurchaseWaitsEndItQuietly) {
    CreateButton({100, 250}, 1000);
    Button->UpgradeButton()->Press(); // pays now, raises the bucket level two frames later
    Engine::Object::Destroy(&Round.Data->GetGameObject());
    Round.Data = nullptr;
    // Runs past the two frames of waiting, so the rest of the purchase comes due with its data
    // gone.
    StepFrames(4);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "Unhandled exception"), 0);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Warning, "Money below zero!"), 0);
}

TEST_F(UIBucketUpgradeBtnTest, HidesWhenNoUpgradeIsLeft) {
    struct Case {
        int level;
        bool shown;
    };
    // Two prices serve levels 0 and 1; 2 is the first level without one, and 5 lies well beyond
    // the end.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        CreateButton({100, 250}, 1000, c.level);
        EXPECT_EQ(Object->ActiveSelf(), c.shown);
        Engine::Object::Destroy(Object);
        StepFrames(1);
    }
}

TEST_F(UIBucketUpgradeBtnTest, TheLastPurchaseHidesTheButton) {
    // Level 1 pays the second price: 400 - 250 leaves 150.
    CreateButton({100, 250}, 400, 1);
    Press();
    EXPECT_EQ(Round.Data->BucketLevel.Value(), 2);
    EXPECT_EQ(Round.Data->Money.Value(), 150);
    EXPECT_FALSE(Object->ActiveSelf());
}

} // namespace

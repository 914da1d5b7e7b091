/*
 * Validates a UI config whose list mixes a null template, a proper window and a template without
 * an entity, then compares the list in memory, the log and the returned corrections. A second pass
 * over the repaired list has to come back empty.
 */
#include "UIFixture.h"
#include "engine/Serialization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace UITest;
using ::testing::ElementsAre;

using UIConfigValidation = UIFixture;

TEST_F(UIConfigValidation, EmptiesAndReportsOnlyTheEntriesWhoseTemplateCarriesNoEntity) {
    auto noEntity = std::make_shared<Engine::CodeTemplate>("JustAnImage", [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Image>();
    });
    TemplatePtr window = EntityTemplate<WindowA>();
    UIConfig config;
    config.UIEntities = {{nullptr, true}, {window, true}, {noEntity, false}};

    auto corrections = config.Validate();

    // ElementsAre wants exactly one error, so the null entry at index 0 must pass without a
    // message.
    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Error),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text,
                                             "[UIConfig]: JustAnImage should contain attached UIWindow script.")));
    EXPECT_EQ(config.UIEntities[0].Prefab, nullptr);
    EXPECT_EQ(config.UIEntities[1].Prefab, window);
    EXPECT_EQ(config.UIEntities[2].Prefab, nullptr);
    EXPECT_FALSE(config.UIEntities[2].LoadAtStartUp);
    // A fatal check, because the lines below index the first correction and would read past the
    // end of an empty list.
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_EQ(corrections[0].Field, "UIEntities");
    // Templates made in code have no file to name, so every template writes as null here; what
    // matters is that the whole list is written back, flags included.
    EXPECT_EQ(*corrections[0].Value, Engine::ParseJsonTextOrThrow(R"([{"Prefab": null, "LoadAtStartUp": true},
                                                              {"Prefab": null, "LoadAtStartUp": true},
                                                              {"Prefab": null, "LoadAtStartUp": false}])"));

    EXPECT_TRUE(config.Validate().empty()) << "a valid list changes nothing";
}

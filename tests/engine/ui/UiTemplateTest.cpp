/*
 * Checks how UI components get their data: fields read from JSON templates, and image sizes read
 * from sprite files. The template tests parse a node, instantiate it without a parent and inspect
 * the resulting components, using the fixture's log to count warnings. The sprite tests go through
 * Sprite::Load, which depends on the asset root and a cache shared by the whole process, so a test
 * that moves the root has to clear the cache with it and put both back.
 */
#include "UiTest.h"

#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class UiTemplateTest : public ui_test::UiTest {};

// Nearly every value differs from what a freshly made component would plausibly hold, so a field
// that the loader skipped shows up as a mismatch.
TEST_F(UiTemplateTest, WidgetsTakeTheirFieldsFromTheTemplate)
{
    const nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Win_Test",
        "components": [ { "type": "Canvas", "renderMode": "ScreenSpace", "sortingOrder": 2 },
                        { "type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false } ],
        "children": [
          { "name": "btnCollect",
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, -60], "sizeDelta": [300, 80] },
              { "type": "Image", "sprite": "icon_House", "atlas": "Main", "color": [1, 0.5, 0.25],
                "fillAmount": 0.25, "raycastTarget": false },
              { "type": "Button", "interactable": false } ] },
          { "name": "Text",
            "components": [ { "type": "Text", "text": "0", "fontSize": 36, "alignment": "center",
                              "color": [0, 0, 0, 0.5] } ] },
          { "name": "World", "components": [ { "type": "Canvas", "renderMode": "WorldSpace" } ] } ] })");
    // The null parent puts the object at the top of the scene, so its canvas is a root and the one
    // in its child is not.
    engine::GameObject* root = engine::Template::Instantiate(node, nullptr);
    ASSERT_NE(root, nullptr);

    const auto* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 2);
    const auto* group = root->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);

    engine::GameObject* btn = root->transform.Find("btnCollect")->gameObject;
    const auto* rt = btn->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{0, -60}));
    EXPECT_EQ(rt->sizeDelta, (engine::Vec2{300, 80}));
    const auto* image = btn->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "icon_House");
    EXPECT_EQ(image->atlas, "Main");
    // The template gives three colour components; the missing alpha becomes 1. The text further
    // down gives four, and its alpha of 0.5 is kept.
    EXPECT_EQ(image->color, (engine::Graphic::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(image->VisibleFill(), 0.25f);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(btn->GetComponent<engine::Button>()->interactable);

    const auto* text = root->transform.Find("Text")->gameObject->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "0");
    EXPECT_FLOAT_EQ(text->fontSize, 36.0f);
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);

    const auto* inner = root->transform.Find("World")->gameObject->GetComponent<engine::Canvas>();
    EXPECT_EQ(inner->renderMode, engine::RenderMode::WorldSpace);
    // A canvas below another canvas is not a root, even with a render mode of its own.
    EXPECT_FALSE(inner->IsRoot());
    // No warning means that the render modes and the alignment in the template were all
    // recognized.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A bad name does not stop the object from being built. The field keeps its default, ScreenSpace
// or UpperLeft, and each of the two bad names logs one warning; the alignment's accepted word is
// "center", as in the test above.
TEST_F(UiTemplateTest, UnknownNamesWarnAndKeepTheDefaults)
{
    const nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Bad",
        "components": [ { "type": "Canvas", "renderMode": "Overlay" },
                        { "type": "Text", "alignment": "middle" } ] })");
    engine::GameObject* root = engine::Template::Instantiate(node, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->renderMode, engine::RenderMode::ScreenSpace);
    EXPECT_EQ(root->GetComponent<engine::Text>()->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// The root is pointed at a temporary folder holding one readable and one unreadable sprite, in the
// layout Atlas/<atlas>/<sprite>.png that Load looks up.
TEST_F(UiTemplateTest, NativeSizeComesFromTheSpritesImage)
{
    const testing_support::TempFolder folder("ui-sprite");
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "Atlas" / "Main");
    {
        // A PNG's signature and header chunk: 48 x 20 pixels.
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, 0, 48, 0, 0, 0, 20, 8, 6, 0, 0, 0};
        // Binary mode keeps the signature's line end bytes as they are on platforms that translate
        // them. The stream closes at the end of the block, so the bytes are on disk before Load
        // reads them.
        std::ofstream out(root / "Atlas" / "Main" / "icon_House.png", std::ios::binary);
        // These 29 bytes end with the header's fields and hold no pixel data, so the size has to
        // come from the header alone.
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        // Longer than the 29 bytes above, so Load must refuse it for its content and not for being
        // too short.
        std::ofstream(root / "Atlas" / "Main" / "not_png.png") << "GIF89a and more bytes to fill a header";
    }
    engine::Assets::SetRoot(root);
    // The cache goes together with the root: a sprite kept from the earlier root could otherwise
    // answer for a file in the new one.
    engine::Sprite::ClearCache();

    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* icon = Node("icon", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    auto* image = icon->AddComponent<engine::Image>();
    const engine::Sprite* sprite = engine::Sprite::Load("Main", "icon_House");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, (engine::Vec2{48, 20}));
    EXPECT_EQ(engine::Sprite::Load("Main", "not_png"), nullptr);
    // Setting the sprite also fills in the image's atlas name, and SetNativeSize then replaces the
    // 1 x 1 size with 48 x 20.
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->atlas, "Main");
    EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{48, 20}));

    // The root is global, so the real assets are put back for the tests that run later in this
    // process.
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    engine::Sprite::ClearCache();
}

TEST_F(UiTemplateTest, MissingSpriteLeavesTheSizeAlone)
{
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* go = Node("img", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    auto* image = go->AddComponent<engine::Image>();
    // The names are set directly, not through SetSprite, so the image refers to a sprite that
    // cannot be loaded.
    image->atlas = "NoSuchAtlas";
    image->sprite = "missing";
    image->SetNativeSize();   // no sprite on disk: the size stays
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{1, 1}));
    EXPECT_EQ(engine::Sprite::Load("NoSuchAtlas", "missing"), nullptr);
    // A null sprite is accepted and clears the name.
    image->SetSprite(nullptr);
    EXPECT_TRUE(image->sprite.empty());
}

}  // namespace

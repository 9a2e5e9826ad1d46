/*
 * Covers number parsing, the transform setters and loading a sprite into an image. The parsing
 * tests pin down which texts count as numbers and check that a failure leaves the caller's value
 * alone; `TryDoubleParse` reports the reason in the log, while `ParseNumber` hands it back. The
 * sprite tests build a tiny asset folder on disk, point the asset root at it and remove it
 * afterwards.
 */
#include "app/Util.h"
#include "engine/io/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <unistd.h>

namespace {

using app::Util;

class UtilTest : public testing_support::GameTest {};

TEST_F(UtilTest, TryDoubleParseReadsEnglishNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    // Commas between digits are skipped without checking the group size, so 1,00,0 is 1000. Values
    // too small for a double become zero instead of failing, however long the exponent is, and a
    // zero mantissa stays zero under a huge exponent. The check on -0 does not cover its sign,
    // since -0.0 equals 0.0.
    const Case cases[] = {{"1,234.5", 1234.5}, {"  -2.5e3 ", -2500.0}, {".5", 0.5},     {"5.", 5.0},
                          {"+7", 7.0},         {"1,000,000", 1e6},     {"0.1", 0.1},     {"\t12\r\n", 12.0},
                          {"1E2", 100.0},      {"1e-400", 0.0},        {"-0", 0.0},      {"1,00,0", 1000.0},
                          {"123456789012345678901234567890", 1.2345678901234568e29},
                          {"4.9e-324", 4.9e-324},  {"1e-99999999999999999999", 0.0}, {"0.000e999999", 0.0}};
    for (const Case& c : cases) {
        // A starting value that no case expects shows that the parser really wrote its result.
        double value = 42.0;
        EXPECT_TRUE(Util::TryDoubleParse(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UtilTest, TryDoubleParseLogsFailuresAndKeepsTheValue)
{
    const char* BAD = " Error:Input string was not in a correct format.";
    const char* RANGE = " Error:Value was either too large or too small for a Double.";
    struct Case {
        const char* text;
        const char* reason;
    };
    // A comma needs a digit on both sides and may not follow the decimal point. Names for infinity
    // and NaN and hexadecimal are refused, although `strtod` would take them. Range is judged on
    // the whole value: 0.0001e400 is 1e396, still above the largest double of about 1.8e308.
    const Case cases[] = {{"", BAD},    {"abc", BAD},  {"1e400", RANGE}, {"-1e400", RANGE}, {"inf", BAD},
                          {"nan", BAD}, {"Infinity", BAD}, {"NaN", BAD},  {"1,", BAD},       {",5", BAD},
                          {"1..2", BAD}, {"1e", BAD},  {"1 2", BAD},     {"--1", BAD},      {"0x10", BAD},
                          {"1,,0", BAD}, {".", BAD},   {"1.5,0", BAD},   {"12a", BAD},
                          {"1e99999999999999999999", RANGE}, {"0.0001e400", RANGE}};
    for (const Case& c : cases) {
        log.Clear();
        double value = 42.0;
        EXPECT_FALSE(Util::TryDoubleParse(c.text, value)) << c.text;
        EXPECT_EQ(value, 42.0) << c.text;
        // Stops the test here if nothing was logged, because the next lines index the first entry.
        // The log is cleared for each case, so one line means one report per failure.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, std::string(c.text) + c.reason);
    }
}

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(UtilTest, TryDoubleParseIgnoresTheGlobalLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    double value = 0.0;
    // Parsed while the comma locale is global; the checks wait until the old one is back.
    const bool parsed = Util::TryDoubleParse("1.5", value);
    std::locale::global(previous);
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 1.5);
}

TEST_F(UtilTest, ParseNumberSaysWhyWithoutLogging)
{
    std::string reason;
    EXPECT_EQ(Util::ParseNumber("x", &reason), std::nullopt);
    EXPECT_EQ(reason, "Input string was not in a correct format.");
    // Comparing an empty optional with a number gives false, so a failed parse would fail this
    // check too.
    EXPECT_EQ(Util::ParseNumber("2.5"), 2.5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UtilTest, ScaleAndPositionSettersChangeOnlyTheirPart)
{
    engine::GameObject* parent = world->CreateObject("parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    engine::GameObject* go = world->CreateObject("child", &parent->transform);
    go->transform.SetLocalPosition({1, 2, 3});
    // The parent sits at x = 10, which tells local from world coordinates: setting the world x to
    // 7 would leave a local x of -3.
    Util::SetPosX(go->transform, 7);
    EXPECT_EQ(go->transform.LocalPosition(), (engine::Vec3{7, 2, 3}));
    Util::SetPosY(go->transform, 8);
    Util::SetPosZ(go->transform, 9);
    EXPECT_EQ(go->transform.LocalPosition(), (engine::Vec3{7, 8, 9}));
    Util::SetScale(go->transform, 2.5f);
    EXPECT_EQ(go->transform.LocalScale(), (engine::Vec3{2.5f, 2.5f, 2.5f}));
}

class UtilSpriteTest : public testing_support::GameTest {
protected:
    UtilSpriteTest()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Whatever an earlier process with the same id left behind is removed next.
        root = std::filesystem::path(::testing::TempDir()) / ("util-sprites-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Atlas" / "Main");
        // The header of a 16 x 8 PNG is all a sprite's size needs.
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 8};
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before a sprite is loaded.
        std::ofstream(root / "Atlas" / "Main" / "icon.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        engine::Assets::SetRoot(root);
        // Cleared here and again in the destructor, so that no sprite cached under one root is
        // carried over to another.
        engine::Sprite::ClearCache();
        image = world->CreateObject("img")->AddComponent<engine::Image>();
    }
    ~UtilSpriteTest() override
    {
        engine::Sprite::ClearCache();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    engine::Image* image = nullptr;
};

TEST_F(UtilSpriteTest, SetSpriteLoadsTheAtlasSprite)
{
    Util::SetSprite(image, "icon", "Main", false);
    EXPECT_EQ(image->sprite, "icon");
    EXPECT_EQ(image->atlas, "Main");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UtilSpriteTest, AMissingSpriteIsLoggedAndClearsTheImage)
{
    // Gives the image a sprite first; otherwise the empty name checked below would prove nothing.
    Util::SetSprite(image, "icon", "Main", false);
    Util::SetSprite(image, "gone", "Main", true);
    EXPECT_TRUE(image->sprite.empty());
    EXPECT_TRUE(log.Contains("Load_UISprite: sprite = Atlas/Main/gone, failed!"));
    EXPECT_TRUE(log.Contains("Sprite is null Main/gone"));
    // Nothing is checked after this call: the test only requires that a null image does not crash
    // or throw.
    Util::SetSprite(nullptr, "icon", "Main", true);
}

}  // namespace

/*
 * Checks number parsing, transform and colour setters, date texts and sprite loading in app::Util
 * against exact values and log lines. The same parsing rules are met through TryDoubleParse, which
 * logs a failure, and through ParseNumber, which hands the reason back. The setters act on objects
 * created in the GameTest world, and dates are checked first as plain text and then on a label.
 * The sprite tests write their own small asset folder and point engine::Assets at it before
 * loading, clearing the sprite cache around each test because it outlives a single one.
 */
#include "app/LangProxy.h"
#include "app/TextFormat.h"
#include "app/Util.h"
#include "engine/io/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <chrono>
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
    // Commas count as group marks wherever they stand between integer digits, so 1,00,0 is 1000.
    // Values too small for a double become 0 and still succeed, and 0.000e999999 is 0 because its
    // digits are all zero, however large the exponent.
    const Case cases[] = {{"1,234.5", 1234.5}, {"  -2.5e3 ", -2500.0}, {".5", 0.5},     {"5.", 5.0},
                          {"+7", 7.0},         {"1,000,000", 1e6},     {"0.1", 0.1},     {"\t12\r\n", 12.0},
                          {"1E2", 100.0},      {"1e-400", 0.0},        {"-0", 0.0},      {"1,00,0", 1000.0},
                          {"123456789012345678901234567890", 1.2345678901234568e29},
                          {"4.9e-324", 4.9e-324},  {"1e-99999999999999999999", 0.0}, {"0.000e999999", 0.0}};
    for (const Case& c : cases) {
        // 42 is none of the expected values, so a parser that returned true without writing the
        // result would be caught.
        double value = 42.0;
        EXPECT_TRUE(Util::TryDoubleParse(c.text, value)) << c.text;
        // -0.0 equals 0.0 under ==, so the case -0 does not pin the sign of the zero.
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
    // A comma needs a digit on both sides and may not follow the decimal point. The words for
    // infinity and NaN are format errors, not range errors. The size is judged on the whole
    // number: 0.0001e400 is 1e396, still too large, and an exponent with twenty digits is reported
    // as range, too.
    const Case cases[] = {{"", BAD},    {"abc", BAD},  {"1e400", RANGE}, {"-1e400", RANGE}, {"inf", BAD},
                          {"nan", BAD}, {"Infinity", BAD}, {"NaN", BAD},  {"1,", BAD},       {",5", BAD},
                          {"1..2", BAD}, {"1e", BAD},  {"1 2", BAD},     {"--1", BAD},      {"0x10", BAD},
                          {"1,,0", BAD}, {".", BAD},   {"1.5,0", BAD},   {"12a", BAD},
                          {"1e99999999999999999999", RANGE}, {"0.0001e400", RANGE}};
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one line per failure can be required.
        log.Clear();
        double value = 42.0;
        EXPECT_FALSE(Util::TryDoubleParse(c.text, value)) << c.text;
        // On failure the caller's variable must be left as it was, so a default set beforehand
        // survives.
        EXPECT_EQ(value, 42.0) << c.text;
        // Has to stop the test on a mismatch, since the lines below read Lines()[0].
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
    // With this facet a stream would read 1 from the text and stop at the point, so a parser that
    // follows the global locale would miss 1.5.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    double value = 0.0;
    const bool parsed = Util::TryDoubleParse("1.5", value);
    std::locale::global(previous);
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 1.5);
}

// The reason is the same sentence that TryDoubleParse logs, without the input and the Error
// prefix. The second argument may be left out.
TEST_F(UtilTest, ParseNumberSaysWhyWithoutLogging)
{
    std::string reason;
    EXPECT_EQ(Util::ParseNumber("x", &reason), std::nullopt);
    EXPECT_EQ(reason, "Input string was not in a correct format.");
    EXPECT_EQ(Util::ParseNumber("2.5"), 2.5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UtilTest, ScaleAndPositionSettersChangeOnlyTheirPart)
{
    engine::GameObject* parent = world->CreateObject("parent");
    // The shifted parent tells local from world positions: setting world x to 7 would leave a
    // local x of -3.
    parent->transform.SetLocalPosition({10, 0, 0});
    engine::GameObject* go = world->CreateObject("child", &parent->transform);
    go->transform.SetLocalPosition({1, 2, 3});
    Util::SetPosX(go->transform, 7);
    EXPECT_EQ(go->transform.LocalPosition(), (engine::Vec3{7, 2, 3}));
    Util::SetPosY(go->transform, 8);
    Util::SetPosZ(go->transform, 9);
    EXPECT_EQ(go->transform.LocalPosition(), (engine::Vec3{7, 8, 9}));
    Util::SetScale(go->transform, 2.5f);
    EXPECT_EQ(go->transform.LocalScale(), (engine::Vec3{2.5f, 2.5f, 2.5f}));
}

TEST_F(UtilTest, RotationSettersReplaceOneLocalAngle)
{
    engine::GameObject* parent = world->CreateObject("parent");
    // A turned parent makes world and local angles differ, so a setter that worked on world angles
    // would fail the checks below.
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    engine::GameObject* go = world->CreateObject("child", &parent->transform);
    go->transform.SetLocalEulerAngles({10, 20, 30});
    Util::SetRotX(go->transform, 45);
    EXPECT_EQ(go->transform.LocalEulerAngles(), (engine::Vec3{45, 20, 30}));
    Util::SetRotY(go->transform, 50);
    EXPECT_EQ(go->transform.LocalEulerAngles(), (engine::Vec3{45, 50, 30}));
    Util::SetRotZ(go->transform, 60);
    EXPECT_EQ(go->transform.LocalEulerAngles(), (engine::Vec3{45, 50, 60}));
    // The stored angles alone could be right while the rotation is stale. Turning a vector by the
    // object's rotation and by one built from the same angles shows that both were updated; the
    // tolerance allows for float error.
    const engine::Quat expected = engine::Quat::FromEuler({45, 50, 60});
    const engine::Vec3 turned = go->transform.LocalRotation().Rotate({1, 0, 0});
    const engine::Vec3 wanted = expected.Rotate({1, 0, 0});
    EXPECT_NEAR(turned.x, wanted.x, 1e-5f);
    EXPECT_NEAR(turned.y, wanted.y, 1e-5f);
    EXPECT_NEAR(turned.z, wanted.z, 1e-5f);
    EXPECT_EQ(parent->transform.LocalEulerAngles(), (engine::Vec3{0, 90, 0}));
}

TEST_F(UtilTest, AlphaAndColourSettersKeepTheOtherChannels)
{
    engine::GameObject* go = world->CreateObject("label");
    auto* text = go->AddComponent<engine::Text>();
    auto* image = world->CreateObject("icon")->AddComponent<engine::Image>();
    text->color = {0.1f, 0.2f, 0.3f, 0.4f};
    image->color = {0.5f, 0.6f, 0.7f, 0.8f};
    // Text and Image are both passed through the same setters, and each channel starts with its
    // own value, so a mixed-up or overwritten channel shows.
    Util::SetAlpha(text, 0.9f);
    Util::SetRGB(image, 1.0f, 0.0f, 0.25f);
    EXPECT_EQ(text->color, (engine::Graphic::Color{0.1f, 0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(image->color, (engine::Graphic::Color{1.0f, 0.0f, 0.25f, 0.8f}));
    Util::SetRGB(text, 0.0f, 0.0f, 0.0f);
    Util::SetAlpha(image, 0.0f);
    EXPECT_EQ(text->color, (engine::Graphic::Color{0.0f, 0.0f, 0.0f, 0.9f}));
    EXPECT_EQ(image->color, (engine::Graphic::Color{1.0f, 0.0f, 0.25f, 0.0f}));
    // A null graphic must be ignored; the test passes here simply by getting past these calls.
    Util::SetAlpha(nullptr, 1.0f);
    Util::SetRGB(nullptr, 1.0f, 1.0f, 1.0f);
}

struct DateCase {
    int year;
    unsigned month, day;
    int hour, minute, second;
    const char* text;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.text; }

class DateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateText, ReadsAsTheEnglishCultureWritesIt)
{
    const DateCase& c = GetParam();
    // sys_days turns the calendar date into a time point, to which the clock time is added; no
    // time zone takes part, so the result is the same on any machine.
    const auto day = std::chrono::sys_days{std::chrono::year{c.year} / std::chrono::month{c.month} / std::chrono::day{c.day}};
    const auto time = day + std::chrono::hours{c.hour} + std::chrono::minutes{c.minute} + std::chrono::seconds{c.second};
    EXPECT_EQ(app::DateTimeText(time), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, DateText,
    ::testing::Values(DateCase{2026, 12, 21, 0, 0, 0, "12/21/2026 12:00:00 AM"},   // midnight is 12 AM
                      DateCase{2026, 12, 21, 0, 5, 9, "12/21/2026 12:05:09 AM"},
                      DateCase{2027, 1, 2, 9, 30, 0, "1/2/2027 9:30:00 AM"},       // no leading zeros in the date
                      DateCase{2027, 1, 2, 12, 0, 0, "1/2/2027 12:00:00 PM"},      // noon is 12 PM
                      DateCase{2024, 2, 29, 15, 4, 5, "2/29/2024 3:04:05 PM"},
                      DateCase{1999, 12, 31, 23, 59, 59, "12/31/1999 11:59:59 PM"}));

TEST_F(UtilTest, SetTextWithADateShowsItInTheEnglishForm)
{
    auto* text = world->CreateObject("date")->AddComponent<engine::Text>();
    // After a year the slashes read as month and then day, so this is 4 March; 17 hours past
    // midnight becomes 5 PM.
    const auto time = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours{17};
    Util::SetText(text, time);
    EXPECT_EQ(text->text, "3/4/2026 5:00:00 PM");
    ASSERT_NE(text->gameObject->GetComponent<app::LangProxy>(), nullptr);   // kept in the current language
    EXPECT_EQ(text->gameObject->GetComponent<app::LangProxy>()->langKey, "3/4/2026 5:00:00 PM");
    Util::SetText(nullptr, time);
}

class UtilSpriteTest : public testing_support::GameTest {
protected:
    UtilSpriteTest()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders, and remove_all clears what an earlier test or an aborted run with the same id
        // left.
        root = std::filesystem::path(::testing::TempDir()) / ("util-sprites-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Atlas" / "Main");
        // The header of a 16 x 8 PNG is all a sprite's size needs.
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 8};
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // a sprite is loaded.
        std::ofstream(root / "Atlas" / "Main" / "icon.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        engine::Assets::SetRoot(root);
        // A sprite cached by an earlier test could otherwise answer in place of the file just
        // written.
        engine::Sprite::ClearCache();
        image = world->CreateObject("img")->AddComponent<engine::Image>();
    }
    ~UtilSpriteTest() override
    {
        // Dropped together with the folder, so that later tests do not get sprites whose files are
        // gone.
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
    // Gives the image a sprite first; without it the empty check below would pass even if the
    // failed load changed nothing.
    Util::SetSprite(image, "icon", "Main", false);
    Util::SetSprite(image, "gone", "Main", true);
    EXPECT_TRUE(image->sprite.empty());
    // One failure leaves two messages, one with the full path below the asset root and one with
    // just atlas and sprite.
    EXPECT_TRUE(log.Contains("Load_UISprite: sprite = Atlas/Main/gone, failed!"));
    EXPECT_TRUE(log.Contains("Sprite is null Main/gone"));
    Util::SetSprite(nullptr, "icon", "Main", true);
}

}  // namespace

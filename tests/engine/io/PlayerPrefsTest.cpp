/*
 * Checks that stored preferences survive a trip through prefs.json and that the file has the
 * promised form. PlayerPrefs is one static store: Open binds it to a folder and loads what is
 * there, the setters change memory only, and Save writes the file and keeps the previous one as a
 * backup. Tests therefore open first, set values, save, and open again before reading, so that the
 * values come from disk. The folder, the file helpers and the captured log come from the shared
 * fixture.
 */
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsText.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using engine::PlayerPrefs;
using prefs_test::PrefsFolderTest;

class PlayerPrefsTest : public PrefsFolderTest {
protected:
    // Saves, forgets everything in memory, and loads the folder again.
    void SaveAndReopen()
    {
        ASSERT_TRUE(PlayerPrefs::Save());
        // Switching to an empty in-memory store first means that values found after the reopen can
        // only have come from the file.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::Open(folder);
        // The source must be the file itself, so a load that fell back on something else fails
        // here and not in a later comparison.
        ASSERT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    }
};

// Comparing bits tells -0.0 from 0.0 and accepts no rounding, which == on floats or a tolerance
// would hide.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
float FromBits(std::uint32_t u) { return std::bit_cast<float>(u); }

TEST_F(PlayerPrefsTest, EveryKindRoundTripsThroughTheFile)
{
    PlayerPrefs::Open(folder);
    const int ints[] = {0, -1, 42, INT_MAX, INT_MIN};
    for (const int v : ints)
        PlayerPrefs::SetInt("i" + std::to_string(v), v);
    // The explicit length of 10 keeps the text after the embedded NUL; built from the literal
    // alone, the string would end after "nul".
    const std::string texts[] = {"", "plain", "say \"hi\"", "back\\slash", "蛋黄 egg yolk", "two\nlines\r\n",
                                 "tab\there", std::string("nul\0inside", 10), "\x01\x1f control", "😀"};
    for (size_t i = 0; i < std::size(texts); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), texts[i]);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("金币 \"key\"\n", "odd key");
    // The empty string is a valid key and must come back like the others.
    PlayerPrefs::SetInt("", 5);

    SaveAndReopen();

    // The default 7 is not among the stored values, so a lost key cannot pass for a stored one.
    for (const int v : ints)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(v), 7), v);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "missing"), texts[i]) << i;
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("f", 0.0f)), Bits(0.1f));
    EXPECT_EQ(PlayerPrefs::GetString("金币 \"key\"\n"), "odd key");
    EXPECT_EQ(PlayerPrefs::GetInt("", 0), 5);
}

TEST_F(PlayerPrefsTest, FloatsReadBackBitForBit)
{
    PlayerPrefs::Open(folder);
    // The chosen values sit at the edges: FromBits(1) is the smallest positive subnormal,
    // 0x807fffff the negative subnormal of largest magnitude, and 16777217 is 2^24 + 1, which a
    // float rounds to 16777216.
    std::vector<float> values = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FromBits(1),
                                 FromBits(0x807fffff), 16777217.0f, 1e-45f, 123456.79f,
                                 // Shortest text that reads back wrongly through a double: see FloatText.
                                 FromBits(0x15ae43fd), FromBits(0x95ae43fd)};
    // The fixed seed gives the same values on every run, so a failing index can be reproduced.
    // Random bit patterns spread over all exponents, unlike random numbers from a range.
    std::mt19937 random(2024);
    while (values.size() < 20000) {
        const float f = FromBits(static_cast<std::uint32_t>(random()));
        // NaN and the infinities have no JSON form and are covered by a test of their own.
        if (std::isfinite(f))
            values.push_back(f);
    }
    for (size_t i = 0; i < values.size(); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);

    SaveAndReopen();

    // An assertion stops at the first mismatch, where expectations could print thousands.
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(Bits(PlayerPrefs::GetFloat("f" + std::to_string(i), 99.0f)), Bits(values[i]))
            << i << ": " << engine::PrefsText::FloatText(values[i]);
}

TEST_F(PlayerPrefsTest, FloatsAreWrittenShortWhereThatReadsBack)
{
    using engine::PrefsText;
    EXPECT_EQ(PrefsText::FloatText(0.1f), "0.1");
    // The ".0" keeps a whole number recognisable as a float in the file.
    EXPECT_EQ(PrefsText::FloatText(3.0f), "3.0");
    EXPECT_EQ(PrefsText::FloatText(-0.0f), "-0.0");
    EXPECT_EQ(PrefsText::FloatText(1.5e-7f), "1.5e-07");
    // Seven digits are not enough for this value when the text is read through a double, so the
    // writer has to use more than the 12 characters of the short form.
    EXPECT_GT(PrefsText::FloatText(FromBits(0x15ae43fd)).size(), std::string("7.038531e-26").size());
}

TEST_F(PlayerPrefsTest, TheFileIsPrettyPrintedInKeyOrder)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetString("name", "蛋 \"x\"\n");
    PlayerPrefs::SetInt("b", -2);
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    // Keys are sorted within a kind, so "a" comes before "b" although it was set last. The kinds
    // keep the fixed order int, float, string, and non-ASCII text stays readable instead of being
    // escaped.
    const std::string expected = "{\n"
                                 "  \"int\": {\n"
                                 "    \"a\": 1,\n"
                                 "    \"b\": -2\n"
                                 "  },\n"
                                 "  \"float\": {\n"
                                 "    \"speed\": 1.5\n"
                                 "  },\n"
                                 "  \"string\": {\n"
                                 "    \"name\": \"蛋 \\\"x\\\"\\n\"\n"
                                 "  }\n"
                                 "}\n";
    EXPECT_EQ(Bytes(File()), expected);
    EXPECT_EQ(PlayerPrefs::ToJsonText(), expected);
    PlayerPrefs::DeleteAll();
    // Empty kinds are still written, so the three sections are present even with nothing stored.
    EXPECT_EQ(PlayerPrefs::ToJsonText(), "{\n  \"int\": {},\n  \"float\": {},\n  \"string\": {}\n}\n");
}

TEST_F(PlayerPrefsTest, EachSaveKeepsThePreviousFileAsTheBackup)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("gen", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The first save has no earlier file to keep, so no backup appears yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json"}));
    const auto first = Bytes(File());
    PlayerPrefs::SetInt("gen", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto second = Bytes(File());
    EXPECT_NE(first, second);
    EXPECT_EQ(Bytes(Backup()), first);
    // Nothing changed since the last save, yet this one still moves the current file to the
    // backup. Generation 1 is gone from disk after it, and both files hold generation 2.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Bytes(Backup()), second);
    EXPECT_EQ(Bytes(File()), second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(PlayerPrefs::SaveCount(), 3);
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneKindAtATime)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetFloat("k", 2.5f);
    // Setting the float removed the int under the same key, so the int getter falls back on its
    // default.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 0.0f), 2.5f);
    PlayerPrefs::SetString("k", "three");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));

    SaveAndReopen();

    // The last kind set is the one that was saved; a stale int or float under "k" in the file
    // would show in the next two checks.
    EXPECT_EQ(PlayerPrefs::GetString("k", ""), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Keys are case-sensitive: "k" exists and "K" does not.
    EXPECT_FALSE(PlayerPrefs::HasKey("K"));
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesMemoryAndTheNextSave)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 1.0f);
    PlayerPrefs::SetString("c", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    for (const char* key : {"a", "b", "c"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    // The file still holds the three keys from the save above, so this save has to overwrite them
    // with an empty store.
    SaveAndReopen();

    for (const char* key : {"a", "b", "c"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsTest, ValuesReachTheDiskOnlyAtSave)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    // Opening again drops the unsaved 2 and takes the 1 from disk.
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
}

TEST_F(PlayerPrefsTest, AHandEditedFileLoads)
{
    // This has what an editor or a person may leave behind: a byte order mark, Windows line ends,
    // uneven spacing, kinds and keys out of order, and an escaped character where Save writes it
    // raw.
    Write(File(), "\xEF\xBB\xBF{ \"string\" : {\"name\":\"\\u86cb \\\"quoted\\\"\", \"gold\": \"12\"},\r\n"
                  "\t\"int\":{\"b\":-3,   \"a\":2147483647},\r\n"
                  "\t\"float\": {\"whole\": 2, \"exp\": 1.25e2, \"neg\": -0.5}  }\r\n");
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    // A file that is merely formatted differently counts as good, so nothing is set aside.
    EXPECT_TRUE(PlayerPrefs::LastLoad().keptAside.empty());
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "蛋 \"quoted\"");
    // The section decides the kind, so "12" under "string" stays text.
    EXPECT_EQ(PlayerPrefs::GetString("gold", ""), "12");
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("b", 0), -3);
    // A whole number written without a decimal point is accepted in the float section.
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", 0.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("exp", 0.0f), 125.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("neg", 0.0f), -0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // A kind left out reads as empty.
    Write(File(), R"({"int": {"only": 1}})");
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    EXPECT_EQ(PlayerPrefs::GetInt("only", 0), 1);
}

TEST_F(PlayerPrefsTest, AMissingFolderIsAFirstStartAndTheFirstSaveMakesIt)
{
    // Two levels are missing, so the save has to create the parent as well.
    const auto nested = folder / "new" / "yolkworks";
    PlayerPrefs::Open(nested);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::Fresh);
    // Opening alone must not touch the disk; only a save creates the folder.
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(PlayerPrefs::Folder(), nested);
    PlayerPrefs::SetInt("a", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(nested);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(PlayerPrefsTest, AMemoryOnlyStoreWritesNothing)
{
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("a", 1);
    // Saving without a folder reports success, so callers need no special case, but it is not
    // counted as a save and leaves no file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Folder().has_value());
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0);
    EXPECT_TRUE(Names().empty());
}

TEST_F(PlayerPrefsTest, FloatsWithoutAJsonFormAreLeftOutWithAWarning)
{
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetFloat("broken", std::nanf(""));
    PlayerPrefs::SetFloat("huge", INFINITY);
    PlayerPrefs::SetFloat("fine", 2.0f);
    // The save succeeds in spite of the two bad values: each is skipped with a warning that names
    // its key, and the rest is written.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.ContainsPart("\"broken\" is not a finite number"));
    EXPECT_TRUE(log.ContainsPart("\"huge\" is not a finite number"));
    // Only the file leaves the value out; memory keeps the NaN until the next load.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("broken", 0.0f)));

    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    EXPECT_FALSE(PlayerPrefs::HasKey("broken"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_EQ(PlayerPrefs::GetFloat("fine", 0.0f), 2.0f);
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters)
{
    PlayerPrefs::Open(folder);
    // The literal is split because a hex escape takes in every hex digit that follows, so "\xffb"
    // would be read as one number.
    PlayerPrefs::SetString("raw", "a\xff" "b");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.ContainsPart("is not UTF-8 text"));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    // The one invalid byte becomes U+FFFD, encoded as EF BF BD, and its neighbours are kept.
    // Without the replacement the file would not be valid JSON text and could not be relied on to
    // load again.
    EXPECT_EQ(PlayerPrefs::GetString("raw", ""), "a\xEF\xBF\xBD" "b");
}

}  // namespace

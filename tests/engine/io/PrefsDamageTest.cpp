#include "engine/io/PlayerPrefs.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

namespace {

using engine::PlayerPrefs;
using Source = engine::PlayerPrefs::LoadSource;

// A folder holding a good backup (generation 1) and, in prefs.json, whatever a case puts there.
class PrefsDamageTest : public prefs_test::PrefsFolderTest {
protected:
    PrefsDamageTest()
    {
        PlayerPrefs::Open(folder);
        SaveGeneration(1);
        generation1 = *Bytes(File());
        SaveGeneration(2);
        generation2 = *Bytes(File());
        PlayerPrefs::OpenInMemory();
    }

    static void SaveGeneration(int generation)
    {
        PlayerPrefs::SetInt("gen", generation);
        PlayerPrefs::SetFloat("speed", static_cast<float>(generation) + 0.5f);
        PlayerPrefs::SetString("name", "generation " + std::to_string(generation));
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    static void ExpectGeneration(int generation)
    {
        EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), generation);
        EXPECT_EQ(PlayerPrefs::GetFloat("speed", 0.0f), static_cast<float>(generation) + 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("name", ""), "generation " + std::to_string(generation));
    }
    std::filesystem::path Aside(const char* suffix) const { return folder / (std::string("prefs.json") + suffix); }

    std::string generation1;
    std::string generation2;
};

TEST_F(PrefsDamageTest, EveryTruncationOfTheFileLoadsTheBackupAndKeepsTheBytes)
{
    for (size_t length = 0; length < generation2.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string truncated = generation2.substr(0, length);
        Lay(&truncated, &generation1);
        log.Clear();
        PlayerPrefs::Open(folder);
        // Cutting only the final line break leaves a whole file.
        if (generation2.find_first_not_of(" \n", length) == std::string::npos) {
            EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::File);
            ExpectGeneration(2);
            continue;
        }
        EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
        ExpectGeneration(1);
        ASSERT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-1")}));
        EXPECT_EQ(Bytes(Aside(".corrupt-1")), truncated);
        EXPECT_EQ(Bytes(Backup()), generation1);
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_TRUE(log.ContainsPart("cannot read " + File().string()));
        EXPECT_TRUE(log.ContainsPart("kept as " + Aside(".corrupt-1").string()));
    }
}

struct Damage {
    const char* name;
    std::string bytes;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedFile : public PrefsDamageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, LoadsTheBackupAndKeepsTheDamagedBytesAside)
{
    Lay(&GetParam().bytes, &generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
    EXPECT_EQ(Bytes(Backup()), generation1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("kept as " + Aside(".corrupt-1").string()));
    EXPECT_TRUE(log.ContainsPart("loaded the backup " + Backup().string() + " instead"));

    // The next save writes a new prefs.json and leaves the kept file alone.
    PlayerPrefs::SetInt("gen", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 3);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
}

TEST_P(DamagedFile, StartsEmptyWithoutABackup)
{
    Lay(&GetParam().bytes, nullptr);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Fresh);
    EXPECT_FALSE(PlayerPrefs::HasKey("gen"));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
    EXPECT_TRUE(log.ContainsPart("starts empty"));
    EXPECT_TRUE(log.ContainsPart(folder.string()));
}

TEST_P(DamagedFile, ADamagedBackupIsKeptAsideToo)
{
    Lay(&GetParam().bytes, &GetParam().bytes);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Fresh);
    EXPECT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-1"), Aside(".bak.corrupt-1")}));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
    EXPECT_EQ(Bytes(Aside(".bak.corrupt-1")), GetParam().bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json.bak.corrupt-1", "prefs.json.corrupt-1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(Damage{"Empty", ""}, Damage{"ZeroFilled", std::string(512, '\0')},
                      Damage{"NotJson", "gold=120\n"}, Damage{"HalfAnObject", "{\"int\": {\"gen\": 2"},
                      Damage{"TrailingGarbage", "{} {}"}, Damage{"TopLevelArray", "[1, 2, 3]"},
                      Damage{"TopLevelString", "\"prefs\""}, Damage{"TopLevelNull", "null"},
                      Damage{"TextForAnInt", R"({"int": {"a": "x"}})"},
                      Damage{"FractionForAnInt", R"({"int": {"a": 1.5}})"},
                      Damage{"IntBeyond32Bits", R"({"int": {"a": 2147483648}})"},
                      Damage{"IntBelow32Bits", R"({"int": {"a": -2147483649}})"},
                      Damage{"TextForAFloat", R"({"float": {"a": "1"}})"},
                      Damage{"FloatBeyondItsRange", R"({"float": {"a": 3.5e38}})"},
                      Damage{"NumberForAString", R"({"string": {"a": 1}})"},
                      Damage{"NullForAString", R"({"string": {"a": null}})"},
                      Damage{"KindIsAnArray", R"({"int": [1]})"}, Damage{"UnknownKind", R"({"ints": {"a": 1}})"},
                      Damage{"BytesThatAreNotUtf8", "{\"string\": {\"a\": \"\xff\"}}"}),
    [](const auto& named) { return named.param.name; });

TEST_F(PrefsDamageTest, ALaterDamagedFileNeverOverwritesAnEarlierKeptOne)
{
    const std::string one = "first damage";
    const std::string two = "{\"int\": ";
    Lay(&one, &generation1);
    PlayerPrefs::Open(folder);
    Write(File(), two);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-2")}));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), one);
    EXPECT_EQ(Bytes(Aside(".corrupt-2")), two);
    ExpectGeneration(1);

    // A gap in the numbers is filled, never an existing name reused.
    std::filesystem::remove(Aside(".corrupt-1"));
    Write(File(), "three");
    PlayerPrefs::Open(folder);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), "three");
    EXPECT_EQ(Bytes(Aside(".corrupt-2")), two);
}

TEST_F(PrefsDamageTest, AMissingFileLoadsTheBackupWithAWarning)
{
    Lay(nullptr, &generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    EXPECT_TRUE(log.ContainsPart("because " + File().string() + " is missing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The backup stays the backup until a save has written prefs.json.
    SaveGeneration(4);
    EXPECT_EQ(Bytes(Backup()), generation1);
    PlayerPrefs::Open(folder);
    ExpectGeneration(4);
}

TEST_F(PrefsDamageTest, AFileThatCannotBeReadIsKeptAsideLikeADamagedOne)
{
    Lay(&generation2, &generation1);
    engine::FileOps::SetFaultHook([&](engine::FileOps::Call call, const std::filesystem::path& path) {
        return call == engine::FileOps::Call::ReadFile && path == File() ? EIO : 0;
    });
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), generation2);
    EXPECT_TRUE(log.ContainsPart("Input/output error"));
}

TEST_F(PrefsDamageTest, LeftoversOfAnInterruptedSaveAreRemoved)
{
    Lay(&generation2, &generation1);
    Write(folder / "prefs.json.tmp", generation2.substr(0, 20));
    Write(folder / "prefs.json.bak.tmp", generation2);
    Write(folder / "prefs.json.bak.old", generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::File);
    ExpectGeneration(2);
    EXPECT_EQ(PlayerPrefs::LastLoad().removedLeftovers.size(), 3u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(Bytes(Backup()), generation1);
}

TEST_F(PrefsDamageTest, APreviousBackupLeftWithoutItsNameBecomesTheBackupAgain)
{
    // What an undo stopped half-way leaves: prefs.json is back, the backup is still under its second name.
    Lay(&generation2, nullptr);
    Write(folder / "prefs.json.bak.old", generation1);
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    EXPECT_EQ(Bytes(Backup()), generation1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

}  // namespace

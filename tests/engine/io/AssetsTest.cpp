/*
 * Tests loading text and JSON assets by path, the cache that keeps parsed JSON, and preloading on
 * another thread. Each test has a temporary folder of its own, writes files into it and checks
 * both what is returned and what is logged. Several tests rewrite a file between two loads:
 * whether the old or the new text comes back tells if the cache, a preload or the disk answered.
 * The assets root is shared by the whole process, so the fixture sets it first and puts the usual
 * one back at the end.
 */
#include "engine/io/Assets.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::Assets;

// A game test whose assets come from a folder of its own, written file by file.
class AssetsTest : public testing_support::GameTest {
protected:
    AssetsTest()
    {
        // The process id keeps test runs side by side apart, and the serial keeps apart the tests
        // within one process.
        static int serial = 0;
        base = std::filesystem::path(::testing::TempDir()) /
               ("yolk-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // Process ids are used again, so a folder left by an earlier run may be in the way.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "assets");
        // The root is one level below the temporary folder, which lets a test put a file outside
        // the root.
        Assets::SetRoot(base / "assets");
    }
    ~AssetsTest() override
    {
        // The root is switched back before its folder is removed.
        Assets::SetRoot(YOLK_ASSETS_DIR);
        std::filesystem::remove_all(base);
    }

    // Paths start at the temporary folder and not at the assets root, hence the "assets/" in most
    // calls. Missing folders are made on the way.
    void Put(const std::filesystem::path& relative, const std::string& text) const
    {
        const auto file = base / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the next load. Opening truncates, so a second call replaces the old text.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path base;
};

TEST_F(AssetsTest, TextLoadsByPathWithoutItsExtension)
{
    Put("assets/refdata/units.txt", "ID\tUnit\n1\tK\n");
    Put("assets/notes/readme", "no extension");
    EXPECT_EQ(Assets::LoadText("refdata/units"), "ID\tUnit\n1\tK\n");
    EXPECT_EQ(Assets::LoadText("notes/readme"), "no extension");
    // Locate is given the extension, while LoadText finds the file with or without ".txt" by
    // itself.
    EXPECT_EQ(Assets::Locate("refdata/units", ".txt"), base / "assets/refdata/units.txt");
}

TEST_F(AssetsTest, AMissingAssetIsNothingAndLogsNothing)
{
    EXPECT_EQ(Assets::LoadText("refdata/none"), std::nullopt);
    EXPECT_EQ(Assets::LoadJson("ui/Win_None"), nullptr);
    // Asked twice, because a repeated miss must be as quiet as the first.
    EXPECT_EQ(Assets::LoadJson("ui/Win_None"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetsTest, PathsThatLeaveTheAssetsFolderAreRefused)
{
    // The file exists, so "../secret" must fail because it leaves the root, not because nothing is
    // there.
    Put("secret.txt", "outside");
    Put("assets/inside.txt", "inside");
    // In "refdata/../../secret" the first ".." only undoes "refdata" and the second leaves the
    // root, so looking at the start of a path is not enough. The others are a bare "..", an
    // absolute path, a backslash and an empty path.
    for (const char* path : {"../secret", "refdata/../../secret", "..", "/etc/passwd", "..\\secret", ""})
        EXPECT_EQ(Assets::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(Assets::LoadText("inside"), "inside");
}

TEST_F(AssetsTest, JsonIsParsedOnceAndKept)
{
    Put("assets/ui/Win_A.json", R"({"name": "first"})");
    const nlohmann::json* first = Assets::LoadJson("ui/Win_A");
    ASSERT_NE(first, nullptr);
    Put("assets/ui/Win_A.json", R"({"name": "second"})");
    // The same pointer means the changed file was not parsed again.
    EXPECT_EQ(Assets::LoadJson("ui/Win_A"), first);
    EXPECT_EQ(Assets::LoadJson("ui/Win_A")->at("name"), "first");
    // The kept tree is dropped here, so the next check loads again and does not look through the
    // old pointer.
    Assets::ClearCache();
    EXPECT_EQ(Assets::LoadJson("ui/Win_A")->at("name"), "second");
}

TEST_F(AssetsTest, CorruptJsonLogsOneErrorWithFileAndLineThenReadsAsMissing)
{
    Put("assets/Prefab/Broken.json", "{\n  \"name\": \"Broken\",\n  oops\n}\n");
    EXPECT_EQ(Assets::LoadJson("Prefab/Broken"), nullptr);
    // The second load must not add an error: the failure is kept as well.
    EXPECT_EQ(Assets::LoadJson("Prefab/Broken"), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string& error = log.Lines().back().text;
    EXPECT_NE(error.find((base / "assets/Prefab/Broken.json").string()), std::string::npos) << error;
    // "oops" stands on the third line of the text, after the brace and the name.
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// A preload reads on a thread of its own; whatever the caller sees must be what a plain load gives, at the
// moment a plain load gives it.
TEST_F(AssetsTest, APreloadedTemplateIsTheTreeAPlainLoadGivesAndIsKept)
{
    Put("assets/Prefab/Factory.json", R"({"name": "Factory", "children": [{"name": "Hall", "layer": 3}]})");
    Put("assets/Prefab/Egg.json", R"({"name": "Egg"})");
    Assets::Preload("Prefab/Factory");
    // The file as it was when the preload began; other assets load as usual meanwhile.
    Put("assets/Prefab/Factory.json", R"({"name": "Changed"})");
    // Loading another asset must neither take the preload nor disturb it.
    ASSERT_NE(Assets::LoadJson("Prefab/Egg"), nullptr);
    const nlohmann::json* factory = Assets::LoadJson("Prefab/Factory");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(*factory, nlohmann::json::parse(R"({"name": "Factory", "children": [{"name": "Hall", "layer": 3}]})"));
    // Once taken, the preloaded tree is kept like any other, at the same address.
    EXPECT_EQ(Assets::LoadJson("Prefab/Factory"), factory);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetsTest, APreloadedCorruptTemplateLogsItsErrorOnlyWhenLoaded)
{
    // The same text goes under two names, one loaded plainly and one preloaded, so the two errors
    // may differ in the file name alone.
    const std::string broken = "{\n  \"name\": \"Broken\",\n  oops\n}\n";
    Put("assets/Prefab/Plain.json", broken);
    EXPECT_EQ(Assets::LoadJson("Prefab/Plain"), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string plainError = log.Lines().back().text;

    Put("assets/Prefab/Broken.json", broken);
    Assets::Preload("Prefab/Broken");
    // Still the one error of the plain load: the preload has reported nothing yet.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Assets::LoadJson("Prefab/Broken"), nullptr);
    EXPECT_EQ(Assets::LoadJson("Prefab/Broken"), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    std::string error = log.Lines().back().text;
    // 11 is the length of "Broken.json". With the name swapped, the rest of the message must match
    // to the letter.
    error.replace(error.find("Broken.json"), 11, "Plain.json");
    EXPECT_EQ(error, plainError);
}

TEST_F(AssetsTest, APreloadNobodyTakesLogsNothingAndGoesWithTheCache)
{
    Put("assets/Prefab/Broken.json", "{ oops");
    Put("assets/ui/Win_A.json", R"({"name": "first"})");
    Assets::Preload("Prefab/Broken");
    Assets::ClearCache();   // waits for the thread, then forgets what it read
    EXPECT_TRUE(log.Lines().empty());

    Assets::Preload("ui/Win_A");
    Put("assets/ui/Win_A.json", R"({"name": "second"})");
    Assets::ClearCache();   // the preload's "first" is gone with it
    ASSERT_NE(Assets::LoadJson("ui/Win_A"), nullptr);
    EXPECT_EQ(Assets::LoadJson("ui/Win_A")->at("name"), "second");

    // A second preload replaces the first; a missing asset preloaded is missing and quiet.
    Assets::Preload("Prefab/Broken");
    // Takes the place of the preload before it, whose parse error is dropped unlogged.
    Assets::Preload("Prefab/None");
    EXPECT_EQ(Assets::LoadJson("Prefab/None"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // With its preload gone this reads the disk and logs the error, the first in this test.
    EXPECT_EQ(Assets::LoadJson("Prefab/Broken"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Assets are read as saves are. A 2 GB template used to be read whole (2.1 GB of memory); the file here is
// sparse, so the test costs no disk.
TEST_F(AssetsTest, AnAssetBeyondTheReadLimitIsRefusedUnreadWithOneError)
{
    // Widened before the shift, because 2 << 30 is 2147483648, one more than a 32-bit int can
    // hold.
    const std::uintmax_t twoGigabytes = std::uintmax_t{2} << 30;
    for (const char* file : {"assets/Prefab/Huge.json", "assets/Prefab/Preloaded.json", "assets/refdata/huge.txt"}) {
        Put(file, "{}");
        // Lengthens the two-byte file without writing the rest.
        std::filesystem::resize_file(base / file, twoGigabytes);
    }
    EXPECT_EQ(Assets::LoadJson("Prefab/Huge"), nullptr);
    EXPECT_EQ(Assets::LoadJson("Prefab/Huge"), nullptr);
    EXPECT_EQ(Assets::LoadText("refdata/huge"), std::nullopt);
    Assets::Preload("Prefab/Preloaded");
    // One error for the JSON, whose second load adds none, and one for the text.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "a preload logs when its asset is taken";
    EXPECT_EQ(Assets::LoadJson("Prefab/Preloaded"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Asset not read: read " + (base / "assets/Prefab/Huge.json").string() +
                             ": larger than 16 MB"));
}

// A FIFO in an asset's place would hold the game at open(); a folder would read as empty.
TEST_F(AssetsTest, AFifoOrAFolderInAnAssetsPlaceIsNoAsset)
{
    std::filesystem::create_directories(base / "assets/Prefab");
    // Asserted, because without the FIFO the loads below would pass for a merely missing file.
    ASSERT_EQ(::mkfifo((base / "assets/Prefab/Fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directories(base / "assets/Prefab/Folder.json");
    for (const char* path : {"Prefab/Fifo", "Prefab/Folder"}) {
        EXPECT_EQ(Assets::LoadJson(path), nullptr) << path;
        EXPECT_EQ(Assets::LoadText(path), std::nullopt) << path;
    }
    // Both count as missing and stay quiet, unlike a file that is too large.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetsTest, PreloadingWhatIsKeptAlreadyChangesNothing)
{
    Put("assets/ui/Win_A.json", R"({"name": "first"})");
    const nlohmann::json* first = Assets::LoadJson("ui/Win_A");
    Put("assets/ui/Win_A.json", R"({"name": "second"})");
    Assets::Preload("ui/Win_A");
    // The kept tree wins over the newer text on disk, both in address and in content.
    EXPECT_EQ(Assets::LoadJson("ui/Win_A"), first);
    EXPECT_EQ(first->at("name"), "first");
}

}  // namespace

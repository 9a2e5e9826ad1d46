/*
 * Checks the typed layer over the stored preferences: numbers, texts and bools, and lists and
 * dictionaries that are kept as JSON text under one key. The exact stored text is compared as
 * well, because a changed format would make existing saves unreadable. Bad JSON is logged as an
 * error and reads as empty instead of throwing.
 */
#include "app/LocalSave.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace keytest {
enum class TaskType { Nothing = 0, BestScore = 3 };
// Has to stay in the enum's namespace, where argument-dependent lookup finds it for a key of this
// type.
inline std::string_view ToString(TaskType t) { return t == TaskType::BestScore ? "BestScore" : "Nothing"; }
}  // namespace keytest

namespace {

using app::LocalSave;

class LocalSaveTest : public testing_support::GameTest {};

TEST_F(LocalSaveTest, KeysMadeFromValuesUseTheirText)
{
    LocalSave::SetInt(keytest::TaskType::BestScore, 42);
    EXPECT_TRUE(LocalSave::HasKey("BestScore"));
    EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 42);
    EXPECT_EQ(LocalSave::GetInt(keytest::TaskType::BestScore, 0), 42);
    // An int key becomes its decimal text, so 7 and "7" name the same entry.
    LocalSave::SetInt(7, 1);
    EXPECT_EQ(LocalSave::GetInt("7", 0), 1);
}

TEST_F(LocalSaveTest, AbsentKeysGiveTheirDefaults)
{
    EXPECT_EQ(LocalSave::GetInt("none", 5), 5);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(LocalSave::GetString("none", "x"), "x");
    EXPECT_TRUE(LocalSave::GetBool("none", true));
    EXPECT_FALSE(LocalSave::GetBool("none", false));
}

TEST_F(LocalSaveTest, BoolsAreTrueOnlyForTheIntOne)
{
    struct Case { int stored; bool read; };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        LocalSave::SetInt("flag", c.stored);
        // The default is true, so a false result comes from the stored number and not from a
        // missing key. 2 and -1 read as false, unlike in a C++ conversion to bool.
        EXPECT_EQ(LocalSave::GetBool("flag", true), c.read) << c.stored;
    }
    LocalSave::SetBool("flag", true);
    EXPECT_EQ(LocalSave::GetInt("flag", 0), 1);
}

TEST_F(LocalSaveTest, ListsRoundTripInOrderAsTargetWrappers)
{
    LocalSave::SetList<int>("list", {3, 1, 2});
    EXPECT_EQ(LocalSave::GetString("list", ""), R"({"target":[3,1,2]})");
    EXPECT_EQ(LocalSave::GetList<int>("list"), (std::vector<int>{3, 1, 2}));
    LocalSave::SetList<std::string>("names", {"a", "蛋"});
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), (std::vector<std::string>{"a", "蛋"}));
    EXPECT_TRUE(LocalSave::GetList<int>("absent").empty());
    // A present but empty text reads like an absent key.
    LocalSave::SetString("empty", "");
    EXPECT_TRUE(LocalSave::GetList<int>("empty").empty());
}

TEST_F(LocalSaveTest, AMalformedListLogsAnErrorAndReadsEmpty)
{
    // A cut-off text, an array without the "target" wrapper and a text where an int is needed: one
    // error each makes the 3 below.
    for (const char* text : {"{\"target\":[1,", "[1,2]", "{\"target\":[\"a\"]}"}) {
        LocalSave::SetString("bad", text);
        EXPECT_TRUE(LocalSave::GetList<int>("bad").empty()) << text;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(LocalSaveTest, DictionariesRoundTripAndRejectRepeatedKeys)
{
    LocalSave::SetDictionary<std::string, int>("dict", {{"a", 1}, {"b", 2}});
    EXPECT_EQ(LocalSave::GetString("dict", ""), R"({"keys":["a","b"],"values":[1,2]})");
    EXPECT_EQ((LocalSave::GetDictionary<std::string, int>("dict")), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    // Three keys with two values give two entries; the key without a value is dropped and no error
    // is logged.
    LocalSave::SetString("short", R"({"keys":["a","b","c"],"values":[1,2]})");
    EXPECT_EQ((LocalSave::GetDictionary<std::string, int>("short")).size(), 2u);

    // A repeated key empties the whole result instead of letting one of the two values win, and
    // accounts for the single error.
    LocalSave::SetString("repeat", R"({"keys":["a","a"],"values":[1,2]})");
    EXPECT_TRUE((LocalSave::GetDictionary<std::string, int>("repeat")).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(LocalSaveTest, DeleteAllRemovesEveryKey)
{
    LocalSave::SetInt("a", 1);
    LocalSave::SetString("b", "x");
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("a"));
    EXPECT_FALSE(LocalSave::HasKey("b"));
}

}  // namespace

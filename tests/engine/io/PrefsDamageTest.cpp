/*
 * Starts PlayerPrefs on folders whose prefs.json or backup is damaged, partly wrong, missing, not
 * a plain file or surrounded by leftovers of a stopped save. The fixture saves two generations and
 * remembers their bytes; each test then lays out files, calls Open and compares the loaded values,
 * the LastLoad report, the log and the folder with what it expects. A file that is unreadable as a
 * whole gives way to the backup, while one wrong value or part costs only itself. Several tests
 * save and open again, since the start after a recovery has to work as well.
 */
#include "engine/io/PlayerPrefs.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <sys/stat.h>

namespace {

using engine::PlayerPrefs;
using Source = engine::PlayerPrefs::LoadSource;

// A folder holding a good backup (generation 1) and, in prefs.json, whatever a case puts there.
class PrefsDamageTest : public prefs_test::PrefsFolderTest {
protected:
    // The store itself writes both generations, so the tests use its real format. The bytes have
    // to be read after each save, because the second save replaces prefs.json.
    PrefsDamageTest()
    {
        PlayerPrefs::Open(folder);
        SaveGeneration(1);
        generation1 = *Bytes(File());
        SaveGeneration(2);
        generation2 = *Bytes(File());
        PlayerPrefs::OpenInMemory();
    }

    // Saves one value of each kind, all derived from the generation: 2 gives 2, 2.5 and
    // "generation 2". Values from two different files therefore cannot pass for one generation.
    static void SaveGeneration(int generation)
    {
        PlayerPrefs::SetInt("gen", generation);
        PlayerPrefs::SetFloat("speed", static_cast<float>(generation) + 0.5f);
        PlayerPrefs::SetString("name", "generation " + std::to_string(generation));
        // A failed ASSERT only leaves this function, not the calling test. It also needs a
        // function returning void, which is why the constructor saves through this helper.
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // The defaults given to the getters belong to no generation saved here, so a missing key fails
    // like a wrong value. Comparing floats for equality works because halves of small numbers are
    // exact in binary.
    static void ExpectGeneration(int generation)
    {
        EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), generation);
        EXPECT_EQ(PlayerPrefs::GetFloat("speed", 0.0f), static_cast<float>(generation) + 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("name", ""), "generation " + std::to_string(generation));
    }
    // The suffix follows the full file name, so ".bak.corrupt-1" gives the kept copy of the
    // backup, prefs.json.bak.corrupt-1.
    std::filesystem::path Aside(const char* suffix) const { return folder / (std::string("prefs.json") + suffix); }

    // Whole file contents rather than values, so a test can tell that a file was left as it was,
    // byte for byte.
    std::string generation1;
    std::string generation2;
};

TEST_F(PrefsDamageTest, EveryTruncationOfTheFileLoadsTheBackupAndKeepsTheBytes)
{
    // Length 0 is the empty file, and the loop ends one byte short of the whole one.
    for (size_t length = 0; length < generation2.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string truncated = generation2.substr(0, length);
        Lay(&truncated, &generation1);
        // Drops the messages of the previous length, which would otherwise satisfy the log checks
        // below.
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
        // The number is 1 in every round, which relies on Lay clearing away the copy of the round
        // before; a name still taken would give .corrupt-2.
        ASSERT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-1")}));
        EXPECT_EQ(Bytes(Aside(".corrupt-1")), truncated);
        EXPECT_EQ(Bytes(Backup()), generation1);
        // The damaged file was moved, not copied, so there is no prefs.json until the next save.
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_TRUE(log.ContainsPart("cannot read " + File().string()));
        EXPECT_TRUE(log.ContainsPart("kept as " + Aside(".corrupt-1").string()));
    }
}

struct Damage {
    const char* name;
    // A std::string and not a C string, because the zero-filled case would end at its first byte.
    std::string bytes;
};

// googletest finds this overload through the type's namespace and prints the case's name on a
// failure; without it the message would show the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// WithParamInterface adds the parameter to a fixture that plain TEST_F tests use as well.
class DamagedFile : public PrefsDamageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, LoadsTheBackupAndKeepsTheDamagedBytesAside)
{
    Lay(&GetParam().bytes, &generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
    EXPECT_EQ(Bytes(Backup()), generation1);
    // One damaged file makes one error entry, not one for every step of the recovery.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("kept as " + Aside(".corrupt-1").string()));
    EXPECT_TRUE(log.ContainsPart("loaded the backup " + Backup().string() + " instead"));

    // The next save writes a new prefs.json and leaves the kept file alone.
    PlayerPrefs::SetInt("gen", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(folder);
    // Only the new prefs.json can supply 3; falling back to the backup would give 1.
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 3);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
}

TEST_P(DamagedFile, StartsEmptyWithoutABackup)
{
    Lay(&GetParam().bytes, nullptr);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Fresh);
    // No value may be taken from a file that failed as a whole: the case HalfAnObject contains
    // "gen": 2 before its text breaks off.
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
    // The file is set aside first and then the backup. Each is numbered under its own full name,
    // so both get number 1.
    EXPECT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-1"), Aside(".bak.corrupt-1")}));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), GetParam().bytes);
    EXPECT_EQ(Bytes(Aside(".bak.corrupt-1")), GetParam().bytes);
    // Nothing else is in the folder: a start that finds no usable file does not write a new
    // prefs.json.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json.bak.corrupt-1", "prefs.json.corrupt-1"}));
}

// Some cases are valid JSON and must be refused for another reason: the array, the string and the
// null are no objects, and the 600 brackets are all closed but nested too deep. "{} {}" begins
// with a complete object, so the reader has to insist on the end of the text. The names become
// parts of test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(Damage{"Empty", ""}, Damage{"ZeroFilled", std::string(512, '\0')},
                      Damage{"NotJson", "gold=120\n"}, Damage{"HalfAnObject", "{\"int\": {\"gen\": 2"},
                      Damage{"TrailingGarbage", "{} {}"}, Damage{"TopLevelArray", "[1, 2, 3]"},
                      Damage{"TopLevelString", "\"prefs\""}, Damage{"TopLevelNull", "null"},
                      Damage{"NestedBeyondTheLimit", "{\"string\": {\"a\": " + std::string(600, '[') +
                                                         std::string(600, ']') + "}}"},
                      Damage{"BytesThatAreNotUtf8", "{\"string\": {\"a\": \"\xff\"}}"}),
    [](const auto& named) { return named.param.name; });

// A file whose values are all good but one: "bad" holds the value of a case, "gen", "speed" and "name" are those
// of generation 2.
struct WrongValue {
    const char* name;
    // The section that receives "bad": "int", "float" or "string".
    const char* kind;
    // Raw JSON pasted in as it stands, so a text value brings its own quotes.
    const char* value;
};

void PrintTo(const WrongValue& wrong, std::ostream* out) { *out << wrong.name; }

class FileWithAWrongValue : public PrefsDamageTest, public ::testing::WithParamInterface<WrongValue> {
protected:
    // Joined as text because a parsed JSON value could not hold numbers such as 1e400. For kind
    // "int" and value 2.7 the result is {"int": {"gen": 2, "bad": 2.7}, "float": {"speed": 2.5},
    // "string": {"name": "generation 2"}}.
    std::string Bytes2WithBadValue() const
    {
        const std::string kind = GetParam().kind;
        // Writes one section and adds "bad" after the good value only in the section the case
        // names.
        auto section = [&](const std::string& name, const std::string& good) {
            return "\"" + name + "\": {" + good + (kind == name ? std::string(", \"bad\": ") + GetParam().value : "") + "}";
        };
        return "{" + section("int", "\"gen\": 2") + ", " + section("float", "\"speed\": 2.5") + ", " +
               section("string", "\"name\": \"generation 2\"") + "}";
    }
};

TEST_P(FileWithAWrongValue, CostsThatValueOnlyAndKeepsTheFileAsItWasInACopy)
{
    const std::string bytes = Bytes2WithBadValue();
    Lay(&bytes, &generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::File);
    ExpectGeneration(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    ASSERT_EQ(PlayerPrefs::LastLoad().leftOut.size(), 1u);
    EXPECT_TRUE(log.ContainsPart("\"" + std::string(GetParam().kind) + "\" member \"bad\""));
    // The file still loads, so a wrong value is reported below the error level.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Unlike a damaged file, prefs.json stays in place and a copy is put beside it. The copy
    // preserves the value that the next save will drop.
    EXPECT_EQ(PlayerPrefs::LastLoad().partialCopy, Aside(".corrupt-1"));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), bytes);
    EXPECT_EQ(Bytes(File()), bytes);
    EXPECT_EQ(Bytes(Backup()), generation1);

    // Every start until the next save finds the same value missing; the copy is made once.
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.corrupt-1"}));

    // The next save writes only what loaded, and the copy stays as it was.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Forgets the messages of the earlier starts, so the warning count below covers only the last
    // one.
    log.Clear();
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    EXPECT_TRUE(PlayerPrefs::LastLoad().leftOut.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), bytes);
}

// The integers lie one step outside the 32-bit range of -2147483648 to 2147483647. 3.5e38 fits a
// double but exceeds the largest float, about 3.4e38, while 1e400 exceeds even a double, whose
// limit is about 1.8e308. "[1e400]" puts such a number inside a value that already has the wrong
// type.
INSTANTIATE_TEST_SUITE_P(
    Values, FileWithAWrongValue,
    ::testing::Values(WrongValue{"TextForAnInt", "int", R"("x")"}, WrongValue{"FractionForAnInt", "int", "2.7"},
                      WrongValue{"FlagAsABoolean", "int", "true"},
                      WrongValue{"IntBeyond32Bits", "int", "2147483648"},
                      WrongValue{"IntBelow32Bits", "int", "-2147483649"},
                      WrongValue{"IntBeyondTheDoubleRange", "int", "1e400"},
                      WrongValue{"TextForAFloat", "float", R"("1")"},
                      WrongValue{"FloatBeyondItsRange", "float", "3.5e38"},
                      WrongValue{"FloatBeyondTheDoubleRange", "float", "1e400"},
                      WrongValue{"NegativeBeyondTheDoubleRange", "float", "-123456789e999999999999"},
                      WrongValue{"IntegerOf400Digits", "float", "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"},
                      WrongValue{"ArrayForAFloat", "float", "[1e400]"},
                      WrongValue{"NumberForAString", "string", "120"},
                      WrongValue{"NullForAString", "string", "null"},
                      WrongValue{"ObjectForAString", "string", R"({"a": 1})"}),
    [](const auto& named) { return named.param.name; });

// A file of generation 2 with one odd part beside the values: a member that is none of the kinds, or one kind
// replaced by something that is no object of values.
struct OddPart {
    const char* name;
    const char* kind;     // the kind replaced, or nullptr when `text` is an extra member
    const char* text;     // the member's text, or the kind's value
    const char* logged;   // what the warning names
};

void PrintTo(const OddPart& odd, std::ostream* out) { *out << odd.name; }

class FileWithAnOddPart : public PrefsDamageTest, public ::testing::WithParamInterface<OddPart> {
protected:
    // A case with a kind replaces that section's whole value, so "float" with "[]" gives "float":
    // []. A case without one keeps all three sections and appends its member after them.
    std::string Bytes2WithOddPart() const
    {
        const OddPart& odd = GetParam();
        const auto kind = [&](const std::string& name, const std::string& good) {
            // The null test must come first, since comparing a null pointer with a std::string is
            // undefined.
            return "\"" + name + "\": " + (odd.kind && odd.kind == name ? odd.text : "{" + good + "}");
        };
        return "{" + kind("int", "\"gen\": 2") + ", " + kind("float", "\"speed\": 2.5") + ", " +
               kind("string", "\"name\": \"generation 2\"") + (odd.kind ? "" : std::string(", ") + odd.text) + "}";
    }
    // Generation 2, but for the kind the case replaced, which reads as empty.
    void ExpectGeneration2ButTheOddKind() const
    {
        // An extra member replaces no kind, and then all three values of generation 2 are
        // expected. A replaced kind shows the getter's own default instead, such as 0 for "gen".
        const std::string odd = GetParam().kind ? GetParam().kind : "";
        EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), odd == "int" ? 0 : 2);
        EXPECT_EQ(PlayerPrefs::GetFloat("speed", 0.0f), odd == "float" ? 0.0f : 2.5f);
        EXPECT_EQ(PlayerPrefs::GetString("name", ""), odd == "string" ? "" : "generation 2");
    }
};

TEST_P(FileWithAnOddPart, CostsThatPartOnlyAndKeepsTheFileAsItWasInACopy)
{
    const std::string bytes = Bytes2WithOddPart();
    Lay(&bytes, &generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::File);
    ExpectGeneration2ButTheOddKind();
    // Losing a whole kind counts as one entry, just like one extra member.
    ASSERT_EQ(PlayerPrefs::LastLoad().leftOut.size(), 1u);
    EXPECT_TRUE(log.ContainsPart(std::string("in ") + File().string() + " the " + GetParam().logged));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(PlayerPrefs::LastLoad().partialCopy, Aside(".corrupt-1"));
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), bytes);
    EXPECT_EQ(Bytes(Backup()), generation1);

    // The next save writes only what loaded; the start after it finds nothing odd.
    ASSERT_TRUE(PlayerPrefs::Save());
    log.Clear();
    PlayerPrefs::Open(folder);
    ExpectGeneration2ButTheOddKind();
    EXPECT_TRUE(PlayerPrefs::LastLoad().leftOut.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // The save and the second start added no .corrupt-2, and the first copy is still there.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.corrupt-1"}));
}

// An empty array is refused although it holds no value that could be lost. 1e400 in place of the
// floats is logged as a JSON null, because no double can hold it.
INSTANTIATE_TEST_SUITE_P(
    Parts, FileWithAnOddPart,
    ::testing::Values(
        OddPart{"AVersionNumber", nullptr, R"("version": 1)", R"(top-level member "version" is none of)"},
        OddPart{"AMisspelledKind", nullptr, R"("ints": {"a": 1})", R"(top-level member "ints" is none of)"},
        OddPart{"ANoteOfAnotherTool", nullptr, R"("note": "edited by hand")", R"(top-level member "note")"},
        OddPart{"AnEmptyArrayForTheFloats", "float", "[]", R"("float" member is not an object of values (a JSON array))"},
        OddPart{"AnArrayForTheInts", "int", "[1]", R"("int" member is not an object of values (a JSON array))"},
        OddPart{"ANumberBeyondTheDoubleRangeForTheFloats", "float", "1e400",
                R"("float" member is not an object of values (a JSON null))"},
        OddPart{"TextForTheStrings", "string", R"("generation 2")",
                R"("string" member is not an object of values (a JSON string))"},
        OddPart{"NullForTheInts", "int", "null", R"("int" member is not an object of values (a JSON null))"}),
    [](const auto& named) { return named.param.name; });

TEST_F(PrefsDamageTest, WholeNumbersWrittenWithAPointReadAsIntsAndTinyNumbersAsZero)
{
    // 2.0 and -3e0 are whole numbers and so valid ints. 1e-400 is smaller than any positive double
    // and reads as 0.
    const std::string bytes = R"({"int": {"gen": 2.0, "neg": -3e0}, "float": {"speed": 2.5, "tiny": 1e-400}, "string": {"name": "generation 2"}})";
    Lay(&bytes, &generation1);
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    EXPECT_EQ(PlayerPrefs::GetInt("neg", 0), -3);
    // The default is 1, so the 0 must have come from the file.
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 1.0f), 0.0f);
    // A number too small counts as read, unlike one too large, so nothing is left out and no copy
    // is made.
    EXPECT_TRUE(PlayerPrefs::LastLoad().leftOut.empty());
    EXPECT_FALSE(PlayerPrefs::LastLoad().partialCopy.has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// What can stand where prefs.json should be, other than a file of sane size.
enum class Stand { LinkToDevZero, Fifo, Folder, OverSizeCap };

class NotAPlainFile : public PrefsDamageTest, public ::testing::WithParamInterface<Stand> {
protected:
    void Place(Stand stand) const
    {
        switch (stand) {
        // /dev/zero never reaches an end, so reading it until the end of the file would not
        // return.
        case Stand::LinkToDevZero: std::filesystem::create_symlink("/dev/zero", File()); break;
        // Opening a fifo for reading normally waits until something opens it for writing, so a
        // plain open would hang the start.
        case Stand::Fifo: ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); break;
        case Stand::Folder: std::filesystem::create_directory(File()); break;
        case Stand::OverSizeCap:
            // Blanks after the object are valid JSON, so this file would parse as generation 2;
            // only its size can get it refused.
            Write(File(), generation2 + std::string(engine::FileOps::maxReadBytes, ' '));
            break;
        }
    }
};

TEST_P(NotAPlainFile, IsSetAsideAtOnceAndTheBackupLoads)
{
    // No prefs.json is laid, because the link and the fifo cannot be created under a name already
    // taken.
    Lay(nullptr, &generation1);
    Place(GetParam());
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    EXPECT_EQ(PlayerPrefs::LastLoad().keptAside, (std::vector{Aside(".corrupt-1")}));
    EXPECT_TRUE(log.ContainsPart(GetParam() == Stand::OverSizeCap ? "larger than 16 MB" : "not a regular file"));
    EXPECT_FALSE(engine::FileOps::Exists(File()));
    // Saving again shows that the name is free: a folder still standing there could not be
    // replaced by renaming a file over it.
    SaveGeneration(3);
    PlayerPrefs::Open(folder);
    ExpectGeneration(3);
}

std::string StandName(const ::testing::TestParamInfo<Stand>& named)
{
    // The order is that of Stand, whose values count from 0 and serve as the index, so both lists
    // have to change together.
    static const char* const names[] = {"LinkToDevZero", "Fifo", "Folder", "OverSizeCap"};
    return names[static_cast<int>(named.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAPlainFile,
                         ::testing::Values(Stand::LinkToDevZero, Stand::Fifo, Stand::Folder, Stand::OverSizeCap),
                         StandName);

TEST_F(PrefsDamageTest, ALaterDamagedFileNeverOverwritesAnEarlierKeptOne)
{
    const std::string one = "first damage";
    const std::string two = "{\"int\": ";
    Lay(&one, &generation1);
    PlayerPrefs::Open(folder);
    // Written straight into the folder rather than through Lay, because the first kept file has to
    // be there still when the second is set aside.
    Write(File(), two);
    PlayerPrefs::Open(folder);
    // Number 1 is taken by the first damage, so the second gets 2.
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
    // A missing file leaves no damaged bytes to keep, so it is not reported as an error.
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
    // The hook returns an errno value to make a call fail, or 0 to let it go ahead. It matches the
    // path as well, so the backup can still be read.
    engine::FileOps::SetFaultHook([&](engine::FileOps::Call call, const std::filesystem::path& path) {
        return call == engine::FileOps::Call::ReadFile && path == File() ? EIO : 0;
    });
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::Backup);
    ExpectGeneration(1);
    // The file was set aside without its contents being read, so the good bytes survive the
    // failing read.
    EXPECT_EQ(Bytes(Aside(".corrupt-1")), generation2);
    // This is the system's text for EIO, the value the hook returned.
    EXPECT_TRUE(log.ContainsPart("Input/output error"));
}

TEST_F(PrefsDamageTest, LeftoversOfAnInterruptedSaveAreRemoved)
{
    Lay(&generation2, &generation1);
    // The three scratch names hold a half-written new file, a new backup under way and the
    // previous backup.
    Write(folder / "prefs.json.tmp", generation2.substr(0, 20));
    Write(folder / "prefs.json.bak.tmp", generation2);
    Write(folder / "prefs.json.bak.old", generation1);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, Source::File);
    ExpectGeneration(2);
    EXPECT_EQ(PlayerPrefs::LastLoad().removedLeftovers.size(), 3u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    // With prefs.json and its backup both in place, the .bak.old file is surplus and goes. The
    // last two tests cover the cases where it has to be restored.
    EXPECT_EQ(Bytes(Backup()), generation1);
}

TEST_F(PrefsDamageTest, LeftoversOfSavesOfEndedProcessesAreRemovedByTheNextHolder)
{
    // Two ended processes, 4242 and 77, each stopped in a save; only prefs.json.* names are scratch names.
    Lay(&generation2, &generation1);
    Write(folder / "prefs.json.tmp.4242-3", generation2.substr(0, 20));
    Write(folder / "prefs.json.bak.tmp.4242-3", generation2);
    Write(folder / "prefs.json.bak.old.77-1", generation1);
    // This name begins like a scratch name but runs on without a dot after "tmp", so it must
    // survive the clean-up.
    Write(folder / "prefs.json.tmpfile", "not ours");
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    // The comparison includes the order, which is by name: .bak.old, then .bak.tmp, then .tmp.
    EXPECT_EQ(PlayerPrefs::LastLoad().removedLeftovers,
              (std::vector{folder / "prefs.json.bak.old.77-1", folder / "prefs.json.bak.tmp.4242-3",
                           folder / "prefs.json.tmp.4242-3"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.tmpfile"}));
    EXPECT_EQ(Bytes(Backup()), generation1);
}

TEST_F(PrefsDamageTest, APreviousBackupLeftUnderAProcessesSecondNameBecomesTheBackupAgain)
{
    // A stop between the two renames of a commit: prefs.json.bak is a second name of prefs.json.
    Lay(&generation2, nullptr);
    // With a hard link both names lead to the same data, so the folder has no second copy to fall
    // back on.
    std::filesystem::create_hard_link(File(), Backup());
    Write(folder / "prefs.json.bak.old.4242-9", generation1);
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    // The file left under the second name wins over the link, which held only generation 2 again.
    EXPECT_EQ(Bytes(Backup()), generation1);
    EXPECT_FALSE(engine::FileOps::SameFile(File(), Backup()));
    // The second name is gone, so the previous backup was moved back rather than copied.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PrefsDamageTest, APreviousBackupLeftWithoutItsNameBecomesTheBackupAgain)
{
    // What an undo stopped half-way leaves: prefs.json is back, the backup is still under its second name.
    Lay(&generation2, nullptr);
    // Here prefs.json.bak does not exist at all, and the second name carries no process number; it
    // has to be recognised in this form too.
    Write(folder / "prefs.json.bak.old", generation1);
    PlayerPrefs::Open(folder);
    ExpectGeneration(2);
    // Removing the file as a mere leftover would have lost the only backup.
    EXPECT_EQ(Bytes(Backup()), generation1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

}  // namespace

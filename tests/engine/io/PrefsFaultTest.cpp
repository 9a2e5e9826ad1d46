/*
 * Runs saves of the preferences store while chosen file operations fail, and checks what stays on
 * disk, in memory and in the log. A test opens the store on its own folder, makes some good saves,
 * installs a hook in FileOps that answers calls with an errno value, and saves again. The hook and
 * the store are static state shared by the whole process, so a hook goes in only once the good
 * saves are done and comes out before a save that must meet the real file system. The last two
 * tests use no faults and drive saves to the read limit instead.
 */
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <system_error>

namespace {

using engine::FileOps;
using engine::PlayerPrefs;
using Call = engine::FileOps::Call;

// Saves large enough to take several writes.
void SaveGeneration(int generation)
{
    PlayerPrefs::SetInt("gen", generation);
    // The filler letter follows the generation, 'b' for 1 and 'c' for 2, so files of different
    // generations differ in nearly every byte. Generation 25 would give 'z', the letter the
    // failing save uses.
    PlayerPrefs::SetString("filler", std::string(9000, static_cast<char>('a' + generation)));
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(PlayerPrefs::Save());
}

// GoogleTest builds a new fixture for each test, so the call count and the flag start afresh every
// time.
class PrefsFaultTest : public prefs_test::PrefsFolderTest {
protected:
    // Fails the `occurrence`-th call of kind `call` (counting from 1) with `error`; with `noHardLinks`,
    // every link is refused the way a file system without them refuses it.
    void FailCall(Call call, int occurrence, int error, bool noHardLinks = false)
    {
        // The hook runs long after this method has returned, so the arguments are captured by
        // value. The counters are reached through `this`, which ties the hook's life to the
        // fixture's.
        FileOps::SetFaultHook([=, this](Call made, const std::filesystem::path&) {
            // A refused link returns before the counting below and does not set `fired`, so a
            // fault on Link itself cannot be combined with `noHardLinks`.
            if (noHardLinks && made == Call::Link)
                return EPERM;
            // `seen` goes up only for the wanted kind, because the first test short-circuits. With
            // Write and occurrence 3, writes one and two pass, the third fails, and a fourth makes
            // `seen` 4 and passes again. Just one call fails, so undo steps of the same kind can
            // still work.
            if (made != call || ++seen != occurrence)
                return 0;
            fired = true;
            return error;
        });
    }

    // Not reset by FailCall: a second fault set up in the same test would go on counting from
    // here.
    int seen = 0;
    // Tells a save that failed through the planned fault from one that failed for some other
    // reason.
    bool fired = false;
};

// An aggregate, so a row may leave out the last member and gets a file system with hard links.
struct Fault {
    const char* name;
    Call call;
    int occurrence;
    int error;
    int savesBefore;   // 0: no file yet, 1: a file without a backup, 2: a file and a backup
    bool noHardLinks = false;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// The fixture is a test class already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FailedSave : public PrefsFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedSave, ChangesNothingOnDiskKeepsMemoryAndTheNextSaveSucceeds)
{
    const Fault& fault = GetParam();
    PlayerPrefs::Open(folder);
    // For 2, the file ends up with generation 2 and the backup with generation 1; for 0 the loop
    // does not run and the folder holds neither.
    for (int generation = 1; generation <= fault.savesBefore; ++generation)
        SaveGeneration(generation);
    // An absent file gives nullopt, not an empty string, so the later comparisons also prove that
    // a file which was absent has not appeared.
    const auto fileBefore = Bytes(File());
    const auto backupBefore = Bytes(Backup());
    const auto namesBefore = Names();
    PlayerPrefs::SetInt("gen", 9);
    PlayerPrefs::SetString("filler", std::string(9000, 'z'));
    // Without this, lines from the earlier saves would count towards the single error expected
    // below.
    log.Clear();

    // Set up after the good saves, so that occurrence 1 means the first such call of the failing
    // save.
    FailCall(fault.call, fault.occurrence, fault.error, fault.noHardLinks);
    EXPECT_FALSE(PlayerPrefs::Save());
    FileOps::SetFaultHook({});

    // Fatal, since the checks below mean nothing if the fault was not reached.
    ASSERT_TRUE(fired) << "the save never made that call";
    EXPECT_EQ(Bytes(File()), fileBefore);
    EXPECT_EQ(Bytes(Backup()), backupBefore);
    EXPECT_EQ(Names(), namesBefore);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("could not save in the folder " + folder.string()));
    // The folder's path is also the start of the path of any file inside it, so one search fits
    // calls on the folder and calls on its files.
    EXPECT_TRUE(log.ContainsPart(std::string(FileOps::CallName(fault.call)) + " " + folder.string()));
    EXPECT_TRUE(log.ContainsPart(std::generic_category().message(fault.error)));
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 9);
    // A failed save is not counted: after two good saves the count stays 2.
    EXPECT_EQ(PlayerPrefs::SaveCount(), fault.savesBefore);

    ASSERT_TRUE(PlayerPrefs::Save());
    // The retry moves the file from before the failure into the backup. In the rows with no
    // earlier save both values are nullopt, so this expects that there is still no backup.
    EXPECT_EQ(Bytes(Backup()), fileBefore ? fileBefore : backupBefore);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 9);
    EXPECT_EQ(PlayerPrefs::GetString("filler", ""), std::string(9000, 'z'));
}

// An occurrence depends on the earlier saves: the rename into place is the second rename when
// there is a file to back up, but the first when there is none. Changing the order or number of
// calls in a save means renumbering these rows. The names become parts of test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailedSave,
    ::testing::Values(Fault{"RemoveStaleName", Call::Remove, 1, EROFS, 2},
                      Fault{"OpenTemporary", Call::OpenFile, 1, EACCES, 2},
                      Fault{"FirstWrite", Call::Write, 1, ENOSPC, 2},
                      Fault{"LaterWrite", Call::Write, 3, ENOSPC, 2},
                      Fault{"FlushTemporary", Call::SyncFile, 1, EIO, 2},
                      Fault{"CloseTemporary", Call::CloseFile, 1, EIO, 2},
                      Fault{"LinkPreviousBackup", Call::Link, 1, EIO, 2},
                      Fault{"LinkFileAsBackup", Call::Link, 2, EIO, 2},
                      Fault{"RenameIntoBackup", Call::Rename, 1, EIO, 2},
                      Fault{"RenameIntoPlace", Call::Rename, 2, ENOSPC, 2},
                      Fault{"FlushFolder", Call::SyncFolder, 1, EIO, 2},
                      Fault{"FirstSaveRenameIntoPlace", Call::Rename, 1, EIO, 0},
                      Fault{"FirstSaveFlushFolder", Call::SyncFolder, 1, EIO, 0},
                      Fault{"SecondSaveRenameIntoPlace", Call::Rename, 2, EIO, 1},
                      Fault{"SecondSaveFlushFolder", Call::SyncFolder, 1, EIO, 1},
                      Fault{"CopyReadFile", Call::ReadFile, 2, EIO, 2, true},
                      Fault{"CopyFlush", Call::SyncFile, 3, EIO, 2, true},
                      Fault{"CopyFlushFolder", Call::SyncFolder, 1, EIO, 2, true}),
    [](const auto& named) { return named.param.name; });

TEST_F(PrefsFaultTest, AFolderThatCannotBeCreatedIsNamedInTheError)
{
    const auto missing = folder / "missing";
    // Opening a folder that does not exist leaves it uncreated; Save makes it, so that is where
    // the fault strikes.
    PlayerPrefs::Open(missing);
    PlayerPrefs::SetInt("a", 1);
    FailCall(Call::MakeFolder, 1, EACCES);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.ContainsPart("create folder " + missing.string() + ": Permission denied"));
    EXPECT_FALSE(std::filesystem::exists(missing));
    FileOps::SetFaultHook({});
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(missing);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
}

TEST_F(PrefsFaultTest, AFolderThatIsAFileIsNamedInTheError)
{
    const auto plain = folder / "plain";
    Write(plain, "not a folder");
    PlayerPrefs::Open(plain);
    PlayerPrefs::SetInt("a", 1);
    // No hook here: the error comes from the real file system, which finds a plain file where a
    // folder is needed.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.ContainsPart("could not save in the folder " + plain.string()));
    EXPECT_TRUE(log.ContainsPart("Not a directory"));
    EXPECT_EQ(Bytes(plain), "not a folder");
}

TEST_F(PrefsFaultTest, WithoutHardLinksTheBackupIsACopy)
{
    // Stays in place for the whole test, so each of the three saves has to do without links.
    FileOps::SetFaultHook([](Call call, const std::filesystem::path&) { return call == Call::Link ? EPERM : 0; });
    PlayerPrefs::Open(folder);
    SaveGeneration(1);
    const auto first = Bytes(File());
    SaveGeneration(2);
    EXPECT_EQ(Bytes(Backup()), first);
    SaveGeneration(3);
    // A second look one save later shows that the copy is renewed and not just made once.
    EXPECT_NE(Bytes(Backup()), first);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PrefsFaultTest, OnAReadOnlyFolderASaveFailsWithoutAFailedUndo)
{
    PlayerPrefs::Open(folder);
    SaveGeneration(1);
    SaveGeneration(2);
    const auto namesBefore = Names();
    // As a read-only file system answers: every call that would change the folder fails, even removing a
    // name that is not there.
    FileOps::SetFaultHook([](Call call, const std::filesystem::path&) {
        const bool changes = call == Call::MakeFolder || call == Call::OpenFile || call == Call::Link ||
                             call == Call::Rename || call == Call::Remove;
        return changes ? EROFS : 0;
    });
    // The second round shows that a failed save leaves nothing behind that changes how the next
    // one fails. The values 3 and 4 reach memory only, so the reload below still finds 2.
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        PlayerPrefs::SetInt("gen", 3 + attempt);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsPart("Read-only file system"));
        EXPECT_TRUE(log.ContainsPart("prefs.json there is unchanged"));
        // Nothing had been changed when the save stopped, so a refused removal must not be
        // reported as a failed undo.
        EXPECT_FALSE(log.ContainsPart("undo"));
    }
    FileOps::SetFaultHook({});
    EXPECT_EQ(Names(), namesBefore);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 2);
}

TEST_F(PrefsFaultTest, AnUndoThatFailsTooLeavesTheLastSaveLoadable)
{
    PlayerPrefs::Open(folder);
    SaveGeneration(1);
    SaveGeneration(2);
    // The rename into place fails, and so does every rename after it: the backup cannot be put back.
    FileOps::SetFaultHook([renames = 0](Call call, const std::filesystem::path&) mutable {
        return call == Call::Rename && ++renames >= 2 ? EIO : 0;
    });
    PlayerPrefs::SetInt("gen", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    FileOps::SetFaultHook({});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The previous backup's second name carries this process's id and the number of the save.
    const std::string secondName = (folder / "prefs.json.bak.old.").string() + std::to_string(::getpid()) + "-";
    // The search stops before the number of the save, which the test does not spell out.
    EXPECT_TRUE(log.ContainsPart("nor undo the steps before it (rename " + secondName));
    EXPECT_TRUE(log.ContainsPart(" to " + Backup().string() + ": Input/output error"));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 2);
    // Read after Open, by which time the second name that the failed undo left over is gone.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// Makes the store's text without indents `compactBytes` long: `members` ints, which each cost six bytes more once
// indented, and one long string, whose length it returns. The store must be empty before.
std::size_t FillUpTo(std::size_t compactBytes, int members)
{
    // Starting at 100000 keeps every key at six digits, and so every member at the same size, for
    // up to 900000 members.
    for (int i = 0; i < members; ++i)
        PlayerPrefs::SetInt("k" + std::to_string(100000 + i), 1);   // "k100000":1 and a comma: 12 bytes
    const std::size_t frame = std::string(R"({"int":{},"float":{},"string":{"long":""}})" "\n").size();
    // The last int has no comma after it, hence the minus 1. With 10 members the ints take 119
    // bytes and the frame 43, so the string gets compactBytes - 162. `members` must be at least 1,
    // and compactBytes large enough for all this, or the unsigned subtraction wraps round.
    const std::size_t length = compactBytes - frame - (12 * static_cast<std::size_t>(members) - 1);
    PlayerPrefs::SetString("long", std::string(length, 'x'));
    return length;
}

TEST_F(PrefsFaultTest, AStoreThatFitsTheReadLimitOnlyWithoutIndentsIsSavedWithoutThem)
{
    // A save of a tool that writes compact JSON, which indenting would push past what a start reads.
    PlayerPrefs::Open(folder);
    // Indenting would add at least 6 * 50000 = 300000 bytes to a text that already fills the limit
    // exactly.
    const std::size_t length = FillUpTo(FileOps::maxReadBytes, 50000);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto bytes = Bytes(File());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), FileOps::maxReadBytes);
    EXPECT_EQ(bytes->find('\n'), bytes->size() - 1) << "one line";
    EXPECT_TRUE(log.ContainsPart("writes " + File().string() + " without indentation"));
    ASSERT_TRUE(PlayerPrefs::Save());
    // The log is not cleared between the two saves, so this count covers both.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once";

    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    EXPECT_EQ(PlayerPrefs::GetInt("k149999", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("long").size(), length);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Bytes(File()), bytes) << "what loads is written back as it was";
}

TEST_F(PrefsFaultTest, ASaveTheNextStartCouldNotReadIsRefusedAndThePreviousSaveKept)
{
    PlayerPrefs::Open(folder);
    SaveGeneration(1);
    const auto before = Bytes(File());
    const auto namesBefore = Names();
    // FillUpTo reckons from an empty store; "gen" and "filler" would push the size past the one
    // byte too many that is wanted.
    PlayerPrefs::DeleteAll();
    FillUpTo(FileOps::maxReadBytes + 1, 10);
    log.Clear();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("could not save in the folder " + folder.string() + " (the save would be " +
                                 std::to_string(FileOps::maxReadBytes + 1) + " bytes, more than the " +
                                 std::to_string(FileOps::maxReadBytes) + " a start reads); prefs.json there is unchanged"));
    EXPECT_EQ(Bytes(File()), before);
    EXPECT_EQ(Names(), namesBefore);
    EXPECT_TRUE(PlayerPrefs::HasKey("long")) << "memory keeps the progress";

    // Once the store is small enough again, it saves.
    PlayerPrefs::DeleteKey("long");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("k100009", 0), 1);
}

}  // namespace

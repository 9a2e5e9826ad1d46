/*
 * Checks that a save folder has one writer at a time, and that saves do not write through names
 * they did not make. FolderLock objects in the test's own process play the other copy of the game:
 * whichever of them and the store comes first holds the folder, and the test looks at what the
 * later one is told and what is on disk. A store that finds the folder held still loads from it
 * and takes changes in memory, but its Save returns false. When locking itself fails, the store
 * saves all the same. The store and the fault hook are static state shared by all tests.
 */
#include "engine/io/FileOps.h"
#include "engine/io/FolderLock.h"
#include "engine/io/PlayerPrefs.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <ostream>
#include <set>
#include <unistd.h>

namespace {

using engine::FileOps;
using engine::FolderLock;
using engine::PlayerPrefs;
using Call = engine::FileOps::Call;
using Outcome = engine::FolderLock::Outcome;

// Adds a view of the whole folder, lock file included, which Names leaves out, and the refusal
// text that several tests expect.
class PrefsLockTest : public prefs_test::PrefsFolderTest {
protected:
    // Every name in the folder with its bytes (a link shows as its target's name), the lock file included.
    std::map<std::string, std::string> Snapshot() const
    {
        // Keyed by name, so two snapshots compare equal whatever order the directory is listed in.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::error_code ec;
            const auto name = entry.path().filename().string();
            // A link is recorded by its target and not followed, so a file replaced by a link to
            // the same bytes still shows as a change.
            files[name] = entry.is_symlink(ec) ? "-> " + std::filesystem::read_symlink(entry.path(), ec).string()
                                               : Bytes(entry.path()).value_or("?");
        }
        return files;
    }
    std::string HeldByUs() const
    {
        // The holder is a lock in this same process, so the number in the message is the test's
        // own process id.
        return "another copy of the game (process " + std::to_string(::getpid()) + ") is using the save folder " +
               folder.string();
    }
};

TEST_F(PrefsLockTest, OneFolderLockAtATimeAndTheRefusalNamesTheHolder)
{
    FolderLock first;
    std::string why;
    ASSERT_EQ(first.Take(folder, why), Outcome::Taken);
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(Bytes(folder / FolderLock::FILE_NAME), std::to_string(::getpid()) + "\n");

    // Both locks belong to one process and still exclude each other, so the lock goes with the
    // object, not with the process. The tests here depend on that.
    FolderLock second;
    EXPECT_EQ(second.Take(folder, why), Outcome::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(why, HeldByUs());

    // A released object can be used again: the folder passes to `second`, and `first` is then the
    // one refused.
    first.Release();
    EXPECT_EQ(second.Take(folder, why), Outcome::Taken);
    EXPECT_EQ(first.Take(folder, why), Outcome::HeldElsewhere);
}

TEST_F(PrefsLockTest, ALockThatCannotBeTakenAtAllSaysWhy)
{
    FolderLock lock;
    std::string why;
    // Take does not create the folder. A lock that cannot be tried gives Failed, which callers can
    // tell from HeldElsewhere.
    EXPECT_EQ(lock.Take(folder / "missing", why), Outcome::Failed);
    EXPECT_EQ(why, "lock " + (folder / "missing" / FolderLock::FILE_NAME).string() + ": No such file or directory");

    // The folder exists this time, so only the lock call itself fails.
    FileOps::SetFaultHook([](Call call, const std::filesystem::path&) { return call == Call::Lock ? ENOLCK : 0; });
    EXPECT_EQ(lock.Take(folder, why), Outcome::Failed);
    EXPECT_EQ(why, "lock " + (folder / FolderLock::FILE_NAME).string() + ": No locks available");
    EXPECT_FALSE(lock.Held());
}

TEST_F(PrefsLockTest, TheStoreHoldsItsFolderUntilItOpensAnother)
{
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::ReadOnlyReason().empty());
    FolderLock other;
    std::string why;
    EXPECT_EQ(other.Take(folder, why), Outcome::HeldElsewhere);
    // Leaving the folder for memory gives up its lock, with no separate call to release it.
    PlayerPrefs::OpenInMemory();
    EXPECT_EQ(other.Take(folder, why), Outcome::Taken);
}

TEST_F(PrefsLockTest, AMissingFolderIsLockedByTheSaveThatMakesIt)
{
    const auto missing = folder / "new";
    PlayerPrefs::Open(missing);
    // Open had no folder to put a lock file in, so the lock can only come with the Save that makes
    // the folder.
    EXPECT_FALSE(std::filesystem::exists(missing));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    FolderLock other;
    std::string why;
    EXPECT_EQ(other.Take(missing, why), Outcome::HeldElsewhere);
}

TEST_F(PrefsLockTest, AFolderMadeAndLockedByAnotherCopyAfterThisOneStartedIsNeverWritten)
{
    // Two first starts at once: the other copy saved first, so it made the folder and holds it.
    const auto missing = folder / "new";
    // The folder does not exist yet, so this Open meets no lock; the conflict can only be found by
    // Save.
    PlayerPrefs::Open(missing);
    std::filesystem::create_directories(missing);
    FolderLock other;
    std::string why;
    ASSERT_EQ(other.Take(missing, why), Outcome::Taken);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The reason is set by the refused Save, not just by Open.
    EXPECT_FALSE(PlayerPrefs::ReadOnlyReason().empty());
    // Only the other copy's lock file is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(missing), std::filesystem::directory_iterator{}), 1);
}

// What a second copy of the game may find in the folder; it must leave every byte of it as it is.
struct Found {
    const char* name;
    const char* file;     // prefs.json, or nullptr
    const char* backup;   // prefs.json.bak, or nullptr
    const char* extra;    // a third file's name, or nullptr
    int loaded;           // the "gen" the second copy reads (0: none)
};

// Lets GoogleTest show the case's name in messages instead of the raw bytes of the struct.
void PrintTo(const Found& found, std::ostream* out) { *out << found.name; }

// Inherits the snapshot and the message helper, and takes one folder content per case.
class SecondCopy : public PrefsLockTest, public ::testing::WithParamInterface<Found> {};

TEST_P(SecondCopy, ReadsTheProgressChangesNothingAndSavesNothing)
{
    const Found& found = GetParam();
    if (found.file)
        Write(File(), found.file);
    if (found.backup)
        Write(Backup(), found.backup);
    if (found.extra)
        Write(folder / found.extra, "a save in progress");
    // Taken after the files are laid out and before the store opens, so the store meets a folder
    // in use from the start.
    FolderLock firstCopy;
    std::string why;
    ASSERT_EQ(firstCopy.Take(folder, why), Outcome::Taken);
    // Taken once the lock is held, so the lock file with the holder's process id is part of what
    // must not change.
    const auto before = Snapshot();
    int commits = 0;
    // The third hook counts commits; a refused save must not reach it.
    PlayerPrefs::SetSaveHooks({{}, {}, [&] { ++commits; }});

    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), found.loaded);
    EXPECT_EQ(PlayerPrefs::ReadOnlyReason(), HeldByUs());
    EXPECT_TRUE(log.Contains("PlayerPrefs: " + HeldByUs() +
                             "; this copy of the game reads the progress there and saves nothing"));
    // A damaged file is not set aside and a leftover is not removed, since either would change a
    // folder that belongs to the other copy.
    EXPECT_TRUE(PlayerPrefs::LastLoad().keptAside.empty());
    EXPECT_TRUE(PlayerPrefs::LastLoad().removedLeftovers.empty());
    EXPECT_FALSE(PlayerPrefs::LastLoad().partialCopy.has_value());

    PlayerPrefs::SetInt("gen", 99);
    log.Clear();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    // Two refused saves give one line: the refusal is logged once, not on every attempt.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("PlayerPrefs did not save: " + HeldByUs()));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 99) << "memory keeps the progress";
    // The hook refers to the local `commits`, so it must be gone before this test returns.
    PlayerPrefs::SetSaveHooks({});
}

// The last number is what loading must yield: a damaged file with a backup gives the backup's 3,
// and one without gives the default 0. A wrong value or an unknown member does not cost the good
// "gen" beside it, so those rows still give 4. The rows with a third file check that a scratch
// file, which may belong to a running save, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Folders, SecondCopy,
    ::testing::Values(Found{"AGoodSave", R"({"int": {"gen": 4}})", R"({"int": {"gen": 3}})", nullptr, 4},
                      Found{"ADamagedSaveAndItsBackup", "{\"int\": {\"gen\"", R"({"int": {"gen": 3}})", nullptr, 3},
                      Found{"ADamagedSaveAlone", "{\"int\"", nullptr, nullptr, 0},
                      Found{"ASaveWithAWrongValue", R"({"int": {"gen": 4, "bad": 2.5}})", nullptr, nullptr, 4},
                      Found{"ASaveWithAnUnknownMember", R"({"int": {"gen": 4}, "version": 2})", nullptr, nullptr, 4},
                      Found{"TheFirstCopysSaveInProgress", R"({"int": {"gen": 4}})", nullptr,
                            "prefs.json.tmp.1-1", 4},
                      Found{"ASaveOfAnOlderVersionInProgress", R"({"int": {"gen": 4}})", nullptr, "prefs.json.tmp",
                            4}),
    [](const auto& named) { return named.param.name; });

TEST_F(PrefsLockTest, WhenTheOtherCopyHasEndedTheNextStartWrites)
{
    FolderLock firstCopy;
    std::string why;
    ASSERT_EQ(firstCopy.Take(folder, why), Outcome::Taken);
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::Save());
    firstCopy.Release();
    // The folder is opened again after the release, and this time the store gets the lock and may
    // write.
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::ReadOnlyReason().empty());
    PlayerPrefs::SetInt("gen", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The store holds this folder already; opening it once more must not make it shut itself out.
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 5);
}

TEST_F(PrefsLockTest, AFolderThatCannotBeLockedIsWrittenAsBeforeButLeftoversStay)
{
    Write(File(), R"({"int": {"gen": 4}})");
    // Without a lock there is no telling whether the copy that made this file is still running, so
    // it has to survive both Open and Save.
    Write(folder / "prefs.json.tmp.1-1", "perhaps a live save of a copy that could not lock either");
    // In place until the test ends, so the save below also runs without a lock.
    FileOps::SetFaultHook([](Call call, const std::filesystem::path&) { return call == Call::Lock ? ENOLCK : 0; });
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(log.ContainsPart("could not lock the save folder (lock " +
                                 (folder / FolderLock::FILE_NAME).string() + ": No locks available)"));
    EXPECT_TRUE(PlayerPrefs::ReadOnlyReason().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 4);
    PlayerPrefs::SetInt("gen", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.tmp.1-1"}));
}

TEST_F(PrefsLockTest, ScratchNamesCarryTheProcessIdAndDifferForEverySave)
{
    std::vector<std::filesystem::path> created;
    // Only records the paths: returning 0 lets every call go ahead, so the saves succeed as usual.
    FileOps::SetFaultHook([&](Call call, const std::filesystem::path& path) {
        if (call == Call::OpenFile)
            created.push_back(path);
        return 0;
    });
    PlayerPrefs::Open(folder);
    for (int generation = 1; generation <= 3; ++generation) {
        PlayerPrefs::SetInt("gen", generation);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // One file opened for each save; this also shows that the lock file is not opened through this
    // kind of call.
    ASSERT_EQ(created.size(), 3u);
    // A set drops duplicates, so a size of 3 means that no name was used twice.
    EXPECT_EQ(std::set(created.begin(), created.end()).size(), 3u);
    for (const auto& path : created) {
        EXPECT_EQ(path.parent_path(), folder);
        EXPECT_TRUE(path.filename().string().starts_with("prefs.json.tmp." + std::to_string(::getpid()) + "-"))
            << path;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// A symbolic link planted in the folder, pointing at a file of the player's elsewhere: no save writes through it.
struct PlantedLink {
    const char* name;
    const char* at;           // the name planted before Open, or nullptr to plant at the scratch name being made
    bool firstSaveSucceeds;   // a link at the very name being made costs that one save
};

// Gives failure messages the case's name.
void PrintTo(const PlantedLink& link, std::ostream* out) { *out << link.name; }

// Owns the file that the links point at, from before the test body until after it.
class SymbolicLink : public PrefsLockTest, public ::testing::WithParamInterface<PlantedLink> {
protected:
    // Lies beside the save folder, not in it, so clearing the folder cannot touch it. The folder's
    // name carries the process id and a serial number, which keeps this name apart from those of
    // other tests. The base constructor has set `folder` by now.
    SymbolicLink() { victim = folder.parent_path() / (folder.filename().string() + "-victim"); }
    // Needed because the base destructor removes only the save folder.
    ~SymbolicLink() override { std::filesystem::remove(victim); }
    std::filesystem::path victim;
};

TEST_P(SymbolicLink, IsNeverWrittenThrough)
{
    const PlantedLink& link = GetParam();
    Write(victim, "the player's own file");
    Write(File(), R"({"int": {"gen": 1}})");
    // Planted before Open, because Open is what takes the lock and so meets a link at the lock
    // file's name.
    if (link.at)
        std::filesystem::create_symlink(victim, folder / link.at);
    else
        FileOps::SetFaultHook([&, planted = false](Call call, const std::filesystem::path& path) mutable {
            // The hook runs just before the file is opened, so the link is in place at exactly the
            // name the save is about to create. `planted` limits this to the first save; the next
            // one must find its own name free.
            if (call == Call::OpenFile && !planted) {
                std::filesystem::create_symlink(victim, path);
                planted = true;
            }
            return 0;
        });
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("gen", 2);
    EXPECT_EQ(PlayerPrefs::Save(), link.firstSaveSucceeds);
    if (!link.firstSaveSucceeds) {
        // The scratch file is created only if its name is free, so the link makes the open fail
        // instead of being followed.
        EXPECT_TRUE(log.ContainsPart("File exists"));
    }
    // Must work in every case: a blocked save uses up its scratch name, and the next save takes
    // another.
    ASSERT_TRUE(PlayerPrefs::Save());
    FileOps::SetFaultHook({});

    EXPECT_EQ(Bytes(victim), "the player's own file");
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("gen", 0), 2);
    // The save must leave a real file under this name, not a link moved into its place.
    EXPECT_FALSE(std::filesystem::is_symlink(File()));
}

// Only a link at the very name being created costs a save. Links at the other two names are there
// before Open and must neither stop the save nor lead it to the victim.
INSTANTIATE_TEST_SUITE_P(Places, SymbolicLink,
                         ::testing::Values(PlantedLink{"AtTheScratchNameBeingMade", nullptr, false},
                                           PlantedLink{"AtTheScratchNameOfOlderVersions", "prefs.json.tmp", true},
                                           PlantedLink{"AtTheLockFile", FolderLock::FILE_NAME, true}),
                         [](const auto& named) { return named.param.name; });

}  // namespace

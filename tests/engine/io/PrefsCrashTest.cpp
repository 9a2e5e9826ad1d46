#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileOps;
using engine::PlayerPrefs;

constexpr int keysPerKind = 30;
constexpr int stoppedExit = 3;   // exit status of a child stopped on purpose in the middle of a save

std::string Padding(int generation) { return std::string(6000, static_cast<char>('a' + generation % 26)); }

// Every key of every kind carries the generation, so a mixture of two saves shows.
void SetGeneration(int generation)
{
    for (int i = 0; i < keysPerKind; ++i) {
        const auto n = std::to_string(i);
        PlayerPrefs::SetInt("gen_" + n, generation);
        PlayerPrefs::SetFloat("speed_" + n, static_cast<float>(generation) + 0.25f);
        PlayerPrefs::SetString("label_" + n, "generation " + std::to_string(generation));
    }
    PlayerPrefs::SetString("padding", Padding(generation));
}

// The generation the store holds, or nothing when it holds no complete, single generation.
std::optional<int> LoadedGeneration()
{
    const int generation = PlayerPrefs::GetInt("gen_0", -1);
    if (generation < 0 || PlayerPrefs::GetString("padding") != Padding(generation))
        return std::nullopt;
    for (int i = 0; i < keysPerKind; ++i) {
        const auto n = std::to_string(i);
        if (PlayerPrefs::GetInt("gen_" + n, -1) != generation ||
            PlayerPrefs::GetFloat("speed_" + n, -1.0f) != static_cast<float>(generation) + 0.25f ||
            PlayerPrefs::GetString("label_" + n) != "generation " + std::to_string(generation))
            return std::nullopt;
    }
    return generation;
}

bool OnlyTheTwoFiles(const std::vector<std::string>& names)
{
    for (const auto& name : names)
        if (name != "prefs.json" && name != "prefs.json.bak")
            return false;
    return true;
}

class PrefsCrashTest : public prefs_test::PrefsFolderTest {};

class StoppedSave : public PrefsCrashTest, public ::testing::WithParamInterface<bool> {
protected:
    // Saves generation 3 in a child process that ends (as a crash would) just before its `step`-th file
    // call; returns the child's exit status.
    int SaveInAChildStoppedAt(int step) const
    {
        const bool noHardLinks = GetParam();
        const pid_t child = ::fork();
        if (child == 0) {
            FileOps::SetFaultHook([step, calls = 0, noHardLinks](FileOps::Call call,
                                                                const std::filesystem::path&) mutable {
                if (calls++ == step)
                    ::_exit(stoppedExit);
                return noHardLinks && call == FileOps::Call::Link ? EPERM : 0;
            });
            SetGeneration(3);
            ::_exit(PlayerPrefs::Save() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(StoppedSave, RestartsWithTheLastCompletedSaveOrTheOneInProgress)
{
    PlayerPrefs::Open(folder);
    SetGeneration(1);
    ASSERT_TRUE(PlayerPrefs::Save());
    SetGeneration(2);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string generation2 = *Bytes(File());
    const std::string generation1 = *Bytes(Backup());

    int loaded = 2;
    int stops = 0;
    bool completed = false;
    for (int step = 0; !completed && step < 100; ++step) {
        SCOPED_TRACE("stopped before file call " + std::to_string(step));
        Lay(&generation2, &generation1);
        const int status = SaveInAChildStoppedAt(step);
        ASSERT_TRUE(status == stoppedExit || status == 0) << status;
        completed = status == 0;
        stops += !completed;

        PlayerPrefs::Open(folder);
        const auto generation = LoadedGeneration();
        ASSERT_TRUE(generation.has_value());
        EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
        // Once the new save is in place, a later stop cannot take it back.
        EXPECT_GE(*generation, loaded);
        EXPECT_LE(*generation, 3);
        loaded = *generation;
        const auto backup = Bytes(Backup());
        if (loaded == 3)
            EXPECT_EQ(backup, generation2);
        else
            EXPECT_TRUE(backup == generation1 || backup == generation2);
        EXPECT_TRUE(OnlyTheTwoFiles(Names()));
        EXPECT_FALSE(FileOps::SameFile(File(), Backup())) << "prefs.json.bak is a second name of prefs.json";

        // Whatever the stop left, the next save and the start after it find a clean folder.
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(OnlyTheTwoFiles(Names()));
        PlayerPrefs::Open(folder);
        EXPECT_EQ(LoadedGeneration(), loaded);
        EXPECT_TRUE(PlayerPrefs::LastLoad().removedLeftovers.empty());
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(loaded, 3);
    // Writing, flushing, naming the backup, renaming into place and flushing the folder: every one of
    // them was interrupted at least once.
    EXPECT_GE(stops, 10);
}

INSTANTIATE_TEST_SUITE_P(Links, StoppedSave, ::testing::Values(false, true),
                         [](const auto& named) { return named.param ? "Copies" : "HardLinks"; });

TEST_F(PrefsCrashTest, AKillAtARandomMomentOfASaveLoopLosesNoCompletedSave)
{
    PlayerPrefs::Open(folder);
    SetGeneration(0);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayerPrefs::Open(folder);
        const auto start = LoadedGeneration();
        ASSERT_TRUE(start.has_value());
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(reports[0]);
            // Each completed save is reported, so the parent knows the newest one that must survive.
            for (int generation = *start + 1;; ++generation) {
                SetGeneration(generation);
                if (!PlayerPrefs::Save())
                    ::_exit(1);
                if (::write(reports[1], &generation, sizeof generation) != sizeof generation)
                    ::_exit(1);
            }
        }
        ::close(reports[1]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop ended by itself";
        int lastCompleted = *start;
        for (int reported = 0; ::read(reports[0], &reported, sizeof reported) == sizeof reported;)
            lastCompleted = reported;
        ::close(reports[0]);

        PlayerPrefs::Open(folder);
        const auto generation = LoadedGeneration();
        ASSERT_TRUE(generation.has_value());
        EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
        EXPECT_TRUE(*generation == lastCompleted || *generation == lastCompleted + 1)
            << "loaded " << *generation << ", last completed " << lastCompleted;
        EXPECT_TRUE(OnlyTheTwoFiles(Names()));
    }
}

}  // namespace

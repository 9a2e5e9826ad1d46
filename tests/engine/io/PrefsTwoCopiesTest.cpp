#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsText.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::PlayerPrefs;

constexpr int keys = 20;

// Long enough to take several writes; it names its writer and generation, so a mixture of two saves shows.
std::string Mark(int writer, int generation)
{
    std::string mark;
    while (mark.size() < 9000)
        mark += std::to_string(writer) + ":" + std::to_string(generation) + " ";
    return mark;
}

void SetSave(int writer, int generation)
{
    PlayerPrefs::SetInt("writer", writer);
    for (int i = 0; i < keys; ++i)
        PlayerPrefs::SetInt("gen_" + std::to_string(i), generation);
    PlayerPrefs::SetString("mark", Mark(writer, generation));
}

struct Save {
    int writer = 0;
    int generation = 0;
};

// The one writer's save `values` hold, or nothing when they are not one whole save.
std::optional<Save> WholeSave(const engine::PrefsValues& values)
{
    const auto writer = values.ints.find("writer");
    const auto generation = values.ints.find("gen_0");
    const auto mark = values.strings.find("mark");
    if (writer == values.ints.end() || generation == values.ints.end() || mark == values.strings.end() ||
        mark->second != Mark(writer->second, generation->second))
        return std::nullopt;
    for (int i = 0; i < keys; ++i) {
        const auto gen = values.ints.find("gen_" + std::to_string(i));
        if (gen == values.ints.end() || gen->second != generation->second)
            return std::nullopt;
    }
    return Save{writer->second, generation->second};
}

void Report(int out, int value)
{
    if (::write(out, &value, sizeof value) != sizeof value)
        ::_exit(2);
}

// A copy of the game in a child process: it opens the folder, reports 1 when it may write it and 0 when another
// copy holds it, then saves one generation after another from the one it loaded, reporting each that saved.
// A save that fails in the copy that may write ends it with exit status 1.
[[noreturn]] void RunCopy(const std::filesystem::path& folder, int out)
{
    PlayerPrefs::Open(folder);
    const bool writes = PlayerPrefs::ReadOnlyReason().empty();
    Report(out, writes ? 1 : 0);
    for (int generation = PlayerPrefs::GetInt("gen_0", 0) + 1;; ++generation) {
        SetSave(static_cast<int>(::getpid()), generation);
        if (PlayerPrefs::Save())
            Report(out, generation);
        else if (writes)
            ::_exit(1);
        else
            ::usleep(200);
    }
}

struct Copy {
    pid_t pid = -1;
    int reports = -1;
    std::vector<int> reported;   // its role first, then every generation it saved
};

Copy Start(const std::filesystem::path& folder)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        RunCopy(folder, pipe[1]);
    }
    ::close(pipe[1]);
    return {pid, pipe[0], {}};
}

// Waits for the copy to have opened the folder and collects its role.
void AwaitRole(Copy& copy)
{
    int role = 0;
    if (::read(copy.reports, &role, sizeof role) == sizeof role)
        copy.reported.push_back(role);
}

// Kills the copy and collects what it reported; false when it had ended on its own.
bool Kill(Copy& copy)
{
    ::kill(copy.pid, SIGKILL);
    int status = 0;
    ::waitpid(copy.pid, &status, 0);
    for (int value = 0; ::read(copy.reports, &value, sizeof value) == sizeof value;)
        copy.reported.push_back(value);
    ::close(copy.reports);
    return WIFSIGNALED(status);
}

class PrefsTwoCopiesTest : public prefs_test::PrefsFolderTest {
protected:
    std::optional<Save> SaveInTheFile() const
    {
        const auto bytes = Bytes(File());
        if (!bytes)
            return std::nullopt;
        std::string reason;
        std::vector<std::string> leftOut;
        const auto values = engine::PrefsText::Parse(*bytes, reason, leftOut);
        if (!values || !leftOut.empty())
            return std::nullopt;
        return WholeSave(*values);
    }
};

TEST_F(PrefsTwoCopiesTest, KilledAtRandomMomentsTheyNeverLoseOrMixASave)
{
    PlayerPrefs::Open(folder);
    SetSave(0, 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::OpenInMemory();   // this process holds no lock while the copies run

    std::mt19937 random(20240917);
    std::uniform_int_distribution<int> firstKill(0, 20000), secondKill(0, 8000);   // microseconds
    Save last{0, 0};
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Copy copies[2] = {Start(folder), Start(folder)};
        ASSERT_GT(copies[0].pid, 0);
        ASSERT_GT(copies[1].pid, 0);
        // Every other round both copies have the folder open before the kills start, so the lock decides
        // between them; in the others a kill may also land while a copy opens the folder, and on a busy machine
        // the second copy may open it only after the first has died, becoming the writer in its turn.
        const bool bothOpen = round % 2 == 0;
        if (bothOpen) {
            AwaitRole(copies[0]);
            AwaitRole(copies[1]);
        }
        const int first = static_cast<int>(random() % 2);
        ::usleep(static_cast<useconds_t>(firstKill(random)));
        const bool firstKilled = Kill(copies[first]);
        ::usleep(static_cast<useconds_t>(secondKill(random)));
        const bool secondKilled = Kill(copies[1 - first]);
        ASSERT_TRUE(firstKilled && secondKilled) << "a copy that may write failed a save, or a copy ended";

        int writers = 0;
        int readers = 0;
        int newest = last.generation;
        std::vector<pid_t> writerPids;
        for (const Copy& copy : copies) {
            if (copy.reported.empty())
                continue;
            const bool writes = copy.reported.front() == 1;
            writers += writes;
            readers += !writes;
            if (!writes) {
                EXPECT_EQ(copy.reported.size(), 1u) << "the copy that may not write saved";
                continue;
            }
            writerPids.push_back(copy.pid);
            if (copy.reported.size() > 1)
                newest = std::max(newest, copy.reported.back());
        }
        if (bothOpen) {
            EXPECT_EQ(writers, 1);
            EXPECT_EQ(readers, 1);
        }

        const auto saved = SaveInTheFile();
        ASSERT_TRUE(saved.has_value()) << "prefs.json is not one whole save of one writer";
        // The save under way at the kill may have reached its last rename: then it counts too.
        EXPECT_TRUE(saved->generation == newest || saved->generation == newest + 1)
            << "prefs.json holds generation " << saved->generation << ", the newest reported is " << newest;
        if (saved->generation != last.generation) {
            EXPECT_NE(std::find(writerPids.begin(), writerPids.end(), saved->writer), writerPids.end())
                << "a save of a copy that may not write";
        }
        last = *saved;
    }

    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::LastLoad().source, PlayerPrefs::LoadSource::File);
    EXPECT_EQ(PlayerPrefs::GetInt("gen_0", -1), last.generation);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

}  // namespace

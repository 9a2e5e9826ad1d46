/*
 * Proves that a crashing process dies of the expected signal whether its crash save completes,
 * hangs or crashes as well. Each case forks: the child opens its preferences in a temporary
 * folder, adds the crash hook and crashes, while the parent waits, then compares the signal and
 * looks for the saved file.
 */
#include "app/CrashCallBack.h"
#include "app/LocalSave.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child process crashes, and what its crash save runs into.
struct Crash {
    const char* name;
    void (*crash)();
    // Completes leaves the file calls alone, Hangs blocks in the first one for good, and
    // CrashesToo aborts inside it.
    enum class Save { Completes, Hangs, CrashesToo } save;
    // The Terminate cases expect SIGABRT, because std::terminate ends in std::abort by default.
    int expectedSignal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const Crash& crash, std::ostream* out) { *out << crash.name; }

void RaiseSegv() { std::raise(SIGSEGV); }
void Abort() { std::abort(); }
void Terminate() { std::terminate(); }
void RaiseFpe() { std::raise(SIGFPE); }

class CrashHookTest : public testing_support::GameTest, public ::testing::WithParamInterface<Crash> {
protected:
    CrashHookTest()
    {
        // Built before the fork, so parent and child share one folder although their process ids
        // differ.
        folder = std::filesystem::path(::testing::TempDir()) / ("yolk-crash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    ~CrashHookTest() override { std::filesystem::remove_all(folder); }

    // Runs the crash in a child with the hook installed; the signal it died of, or nothing when it had to be
    // killed because it hung (the bound is far above the hook's own, so a slow machine does not matter).
    std::optional<int> CrashInAChild() const
    {
        const pid_t child = ::fork();
        if (child == 0)
            RunChild();
        // 300 polls with a pause of 100 ms bound the wait at about 30 seconds.
        for (int waited = 0; waited < 300; ++waited) {
            int status = 0;
            // An ordinary exit is returned negated, for example code 1 as -1, so it cannot pass
            // for a signal number.
            if (::waitpid(child, &status, WNOHANG) == child)
                return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
            ::usleep(100000);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return std::nullopt;
    }

    [[noreturn]] void RunChild() const
    {
        engine::PlayerPrefs::Open(folder);
        // Setting the value does not write prefs.json yet: in the hanging cases the file must
        // still be missing at the end.
        app::LocalSave::SetString("Gold", "1234");
        const auto save = GetParam().save;
        // Goes in after the folder is open, so that it meets the file calls of the crash save.
        // Returning 0 lets a call proceed.
        engine::FileOps::SetFaultHook([save](engine::FileOps::Call, const std::filesystem::path&) {
            if (save == Crash::Save::Hangs)
                for (;;)
                    ::pause();   // as a save stuck on the allocator's lock waits
            if (save == Crash::Save::CrashesToo)
                std::abort();
            return 0;
        });
        world->CreateObject("CrashCallBack")->AddComponent<app::CrashCallBack>();
        // Should this return, the exit below gives code 0, which matches none of the expected
        // signals.
        GetParam().crash();
        ::_exit(0);
    }

    std::filesystem::path folder;
};

TEST_P(CrashHookTest, TheProcessDiesOfItsSignalWhateverTheSaveDoes)
{
    const auto died = CrashInAChild();
    ASSERT_TRUE(died.has_value()) << "the crashed process hung";
    EXPECT_EQ(*died, GetParam().expectedSignal);
    const bool saved = std::filesystem::exists(folder / "prefs.json");
    EXPECT_EQ(saved, GetParam().save == Crash::Save::Completes);
    if (saved) {
        engine::PlayerPrefs::Open(folder);
        EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "1234");
        // Detaches the preferences from the folder before the destructor deletes it.
        engine::PlayerPrefs::OpenInMemory();
    }
}

// The last argument turns each case's name into a part of the test name, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashHookTest,
    ::testing::Values(Crash{"SegvSaves", RaiseSegv, Crash::Save::Completes, SIGSEGV},
                      Crash{"FpeSaves", RaiseFpe, Crash::Save::Completes, SIGFPE},
                      Crash{"TerminateSaves", Terminate, Crash::Save::Completes, SIGABRT},
                      Crash{"SegvWithAHangingSave", RaiseSegv, Crash::Save::Hangs, SIGSEGV},
                      Crash{"AbortWithAHangingSave", Abort, Crash::Save::Hangs, SIGABRT},
                      Crash{"TerminateWithAHangingSave", Terminate, Crash::Save::Hangs, SIGABRT},
                      Crash{"SegvWithASaveThatAbortsToo", RaiseSegv, Crash::Save::CrashesToo, SIGSEGV}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace

#include "app/CrashCallBack.h"

#include "app/LocalSave.h"
#include "engine/core/Log.h"

#include <csignal>
#include <exception>
#include <signal.h>
#include <unistd.h>

namespace app {

namespace {

CrashCallBack* target = nullptr;
volatile std::sig_atomic_t crashing = 0;
volatile std::sig_atomic_t fatalSignal = 0;
std::terminate_handler previousTerminate = nullptr;
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// The save gets this long; then the process ends anyway.
constexpr unsigned SAVE_GRACE_SECONDS = 2;

void Handle(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// Ends the process the way `signal` would have, from inside a handler of any signal.
[[noreturn]] void DieOf(int signal)
{
    Handle(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);   // only if the signal's default action was not to end the process
}

void OnSaveTimeout(int) { DieOf(fatalSignal); }

// The save runs inside a crash, where nothing can be trusted: a crash inside the allocator leaves its lock
// held, and the save's first allocation then waits for ever. An alarm bounds it.
void SaveBeforeDying(int signal, void (CrashCallBack::*save)())
{
    crashing = 1;
    fatalSignal = signal;
    Handle(SIGALRM, OnSaveTimeout);
    ::alarm(SAVE_GRACE_SECONDS);
    if (target)
        (target->*save)();
    ::alarm(0);
}

void OnFatalSignal(int signal)
{
    // A fault inside the save itself must not loop: the process dies of the first signal.
    if (crashing)
        DieOf(fatalSignal);
    SaveBeforeDying(signal, &CrashCallBack::CarshHandle);
    DieOf(signal);
}

void OnTerminate()
{
    if (!crashing)
        SaveBeforeDying(SIGABRT, &CrashCallBack::CarshCallBack);
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

}  // namespace

void NativeCrashHandler::Init(CrashCallBack* callback)
{
    target = callback;
    for (const int s : FATAL_SIGNALS)
        Handle(s, OnFatalSignal);
    if (!previousTerminate)
        previousTerminate = std::set_terminate(OnTerminate);
    callback->CarshInitCallBack();
}

void NativeCrashHandler::Shutdown()
{
    target = nullptr;
    for (const int s : FATAL_SIGNALS)
        Handle(s, SIG_DFL);
}

void CrashCallBack::Awake()
{
    engine::LogInfo("【CrashCallBack :Try InitCarshCallBack");
    NativeCrashHandler::Init(this);
}

void CrashCallBack::CarshInitCallBack() { engine::LogInfo("【CrashCallBack :InitCarshCallBack"); }

void CrashCallBack::CarshCallBack()
{
    LocalSave::SaveAll();
    engine::LogInfo("【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CarshHandle()
{
    LocalSave::SaveAll();
    engine::LogInfo("【CrashCallBack :CarshHandle");
}

}  // namespace app

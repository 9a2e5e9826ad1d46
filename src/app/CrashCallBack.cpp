#include "app/CrashCallBack.h"

#include "app/LocalSave.h"
#include "engine/core/Log.h"

#include <csignal>
#include <exception>

namespace app {

namespace {

CrashCallBack* target = nullptr;
volatile std::sig_atomic_t crashing = 0;
std::terminate_handler previousTerminate = nullptr;
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

void OnFatalSignal(int signal)
{
    // A fault inside the save itself must not loop: the second signal takes the default way out.
    if (!crashing) {
        crashing = 1;
        if (target)
            target->CarshHandle();
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate()
{
    if (!crashing) {
        crashing = 1;
        if (target)
            target->CarshCallBack();
    }
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

}  // namespace

void NativeCrashHandler::Init(CrashCallBack* callback)
{
    target = callback;
    for (const int s : FATAL_SIGNALS)
        std::signal(s, OnFatalSignal);
    if (!previousTerminate)
        previousTerminate = std::set_terminate(OnTerminate);
    callback->CarshInitCallBack();
}

void NativeCrashHandler::Shutdown()
{
    target = nullptr;
    for (const int s : FATAL_SIGNALS)
        std::signal(s, SIG_DFL);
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

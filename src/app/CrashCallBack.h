#pragma once

#include "engine/core/Component.h"

namespace app {

// Flushes the preference store when the process crashes. On creation it starts the native crash handler
// (NativeCrashHandler), which calls back by method name.
class CrashCallBack : public engine::Component {
public:
    void Awake() override;

    void CarshInitCallBack();
    void CarshCallBack();
    void CarshHandle();
};

// The platform's crash handler, our own on this machine: fatal signals and std::terminate save the store
// once through the registered callback and then let the process die as it would have, of the same signal.
// A save that has not finished after a couple of seconds is abandoned: the process never hangs in a crash.
class NativeCrashHandler {
public:
    static void Init(CrashCallBack* callback);
    static void Shutdown();
};

}  // namespace app

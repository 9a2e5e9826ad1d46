#pragma once

#include "app/HookSlot.h"

namespace app {

// What a "Report a problem" entry asks of the platform: the session as a replay file, handed to the player to
// attach to a report (in a browser, a download). Nothing is ever sent anywhere by the game itself. The
// browser's start-up installs an implementation; until one is installed nothing can be reported (a desktop
// player records with --record FILE instead).
class ProblemReportHooks {
public:
    ProblemReportHooks() = default;
    ProblemReportHooks(const ProblemReportHooks&) = delete;
    ProblemReportHooks& operator=(const ProblemReportHooks&) = delete;
    virtual ~ProblemReportHooks() = default;

    virtual bool CanReport() const { return false; }
    // Hands the replay of the session so far to the player.
    virtual void Report() {}
};

using ProblemReportSlot = HookSlot<ProblemReportHooks>;

// The installed hooks, or the defaults that report nothing.
inline ProblemReportHooks& ProblemReport() { return ProblemReportSlot::Current(); }

}  // namespace app

#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"

namespace extras {

// The starter clock: once initialised it listens for TimeUpdate and counts the ticks it hears. The factory
// game neither initialises it nor sends TimeUpdate; it is made on first use and has no start-up step.
class TimeMgr : public app::Singleton<TimeMgr> {
public:
    // Starts listening; a second Init while listening changes nothing.
    void Init();
    // Stops listening; the count stays.
    void Clear();
    int TickCount() const { return ticks; }

private:
    void OnTimeUpdate(app::Payload objs);

    int ticks = 0;
    bool listening = false;
    app::Subscriptions subs;
};

}  // namespace extras

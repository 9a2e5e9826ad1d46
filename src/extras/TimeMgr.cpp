/*
 * Counts TimeUpdate messages, with a flag that keeps a repeated Init from subscribing again until
 * Clear resets it.
 */
#include "extras/TimeMgr.h"

namespace extras {

void TimeMgr::Init()
{
    if (listening)
        return;
    listening = true;
    subs.Add<&TimeMgr::OnTimeUpdate>(app::SendType::TimeUpdate, this);
}

void TimeMgr::Clear()
{
    subs.Clear();
    listening = false;
}

void TimeMgr::OnTimeUpdate(app::Payload) { ++ticks; }

}  // namespace extras

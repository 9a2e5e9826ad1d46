/*
 * Creates two objects on start, handing each the component's own transform.
 */
#include "extras/SoundMgr.h"

namespace extras {

void SoundMgr::Start()
{
    musicBg = GetWorld().CreateObject("musicBg", &transform());
    soundGo = GetWorld().CreateObject("soundGo", &transform());
}

}  // namespace extras

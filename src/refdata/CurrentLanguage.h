#pragma once

#include "engine/core/SystemLanguage.h"

namespace refdata {

// The language whose column RefLanguage reads. The language manager sets it whenever the player's language
// changes; until then, and again after the singletons are reset (tests), it is English.
engine::SystemLanguage CurrentLanguage();
void SetCurrentLanguage(engine::SystemLanguage language);

}  // namespace refdata

/*
 * Holds the language as state shared by the whole program, starting as English.
 */
#include "refdata/CurrentLanguage.h"

#include "app/Singleton.h"

namespace refdata {

namespace {
engine::SystemLanguage current = engine::SystemLanguage::English;
bool resetRegistered = false;
}  // namespace

engine::SystemLanguage CurrentLanguage() { return current; }

void SetCurrentLanguage(engine::SystemLanguage language)
{
    current = language;
    // One registration serves any number of changes; the callback clears the flag so that the next
    // set registers again.
    if (!resetRegistered) {
        resetRegistered = true;
        app::SingletonRegistry::Add([] {
            current = engine::SystemLanguage::English;
            resetRegistered = false;
        });
    }
}

}  // namespace refdata

#pragma once

#include "app/Singleton.h"

namespace app {

// The slot through which a lower folder reaches an interface that a folder above it implements: the installed
// implementation (borrowed: it must outlive its installation), or the interface's own defaults while none is.
// The slot is a singleton, so resetting the singletons forgets the installation.
template <class Hooks>
class HookSlot : public Singleton<HookSlot<Hooks>> {
public:
    static Hooks& Current()
    {
        HookSlot& slot = HookSlot::Instance();
        return slot.installed ? *slot.installed : slot.defaults;
    }
    // Null restores the defaults.
    static void Install(Hooks* hooks) { HookSlot::Instance().installed = hooks; }
    // The installed hooks without the fallback; null when none is installed. Makes no slot.
    static Hooks* Installed() { return HookSlot::Exists() ? HookSlot::Instance().installed : nullptr; }
    // Restores the defaults if `hooks` is the one installed; makes no slot.
    static void Uninstall(const Hooks* hooks)
    {
        if (Installed() == hooks)
            Install(nullptr);
    }

private:
    friend class Singleton<HookSlot<Hooks>>;
    HookSlot() = default;

    Hooks* installed = nullptr;
    Hooks defaults;
};

}  // namespace app

#pragma once

#include "windows/UpgradeWindow.h"

namespace engine {
class ParticleEffect;
}

namespace model {
class EggProcessingInfo;
}

namespace windows {

// The two attributes of one egg processing machine: extra egg storage and processing speed. After an
// upgrade, closing it plays that machine's upgrade effect.
class EggProcessingWindow : public UpgradeWindow<EggProcessingWindow> {
public:
    engine::ParticleEffect* psUpgrade = nullptr;

    // Shows `info`'s attributes and opens the window; `upgradeEffect` is the machine's own effect (may be
    // null). The machine's view calls this when the machine is tapped.
    void OpenWindow(model::EggProcessingInfo& info, engine::ParticleEffect* upgradeEffect);
    void OnClose() override;
};

}  // namespace windows

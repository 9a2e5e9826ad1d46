#pragma once

#include "windows/UpgradeWindow.h"

namespace windows {

// The factory-wide egg collection attributes: hen frequency, eggs per hen and arm speed. Opened by tapping
// the egg collection line or its upgrade hint; after an upgrade, closing it plays the line's effect once.
class EggCollectionWindow : public UpgradeWindow<EggCollectionWindow> {
public:
    // Fills the rows from the current factory.
    void OnPreOpen() override;
    void OnClose() override;
    void SetList();
};

}  // namespace windows

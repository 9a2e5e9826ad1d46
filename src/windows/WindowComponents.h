#pragma once

namespace windows {

// Registers the game windows (MainWindow, NewProductWindow, FlyRewardWindow and the four upgrade windows) with
// the component registry under their class names, for their templates. Calling it again does no harm.
void RegisterWindowComponents();

}  // namespace windows

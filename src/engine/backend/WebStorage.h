#pragma once

#include <functional>
#include <string>

namespace engine {

// The save folder of the browser build: a folder of emscripten's file system kept in IndexedDB (IDBFS).
// Only one tab of the game may write it: the first to take the page's lock ("yolkworks-save", held while the
// tab lives) owns the save; another tab reads the progress and never writes. `ready(ownsSave, error)` runs
// once the folder holds what IndexedDB kept (error empty when that worked).
void OpenBrowserSaveFolder(const std::string& folder, std::function<void(bool ownsSave, const std::string& error)> ready);

// Copies the folder to IndexedDB; `done(ok, error)` runs when the copy has finished.
void CopySaveFolderToIndexedDb(std::function<void(bool ok, const std::string& error)> done);

// Shows the player a line over the game (another tab owns the save, the save failed, ...); an empty text
// takes it away.
void ShowPageNotice(const std::string& text);

}  // namespace engine

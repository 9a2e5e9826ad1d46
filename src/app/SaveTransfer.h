#pragma once

#include "engine/io/PrefsText.h"
#include "engine/io/TextExchange.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Moves a save between devices. Export hands the player the store's text, the very bytes prefs.json holds;
// import reads such a text back by the store's own rules (a value of the wrong kind costs only itself) and,
// once the player has said yes, writes it as the save.
//
// The running game cannot take imported progress in place: its managers read the store once, at their start,
// and each of their later saves would write the old progress back over the new. So an import retires the
// store (PlayerPrefs::SaveReplacement: nothing this run does is saved after it) and the game starts again from
// its folder: a browser reloads the page once IndexedDB holds the new save; a desktop player is asked to start
// Yolkworks again. The save scheduler needs no part in it: the replacement is the newest save job of the
// process, so a background save of the old progress still waiting is superseded, and every later one is
// refused by the retired store.
class SaveTransfer {
public:
    // On the desktop, the file an import reads in the save folder; exports are written beside it.
    static constexpr const char* IMPORT_FILE = "prefs-import.json";
    static constexpr const char* EXPORT_PREFIX = "prefs-export-";
    // What a retired store says to every save asked of it.
    static constexpr const char* RETIRED_REASON = "a save was imported, and only the next start plays it";

    // A text read as a save, waiting for the player's yes.
    struct Candidate {
        engine::PrefsValues values;
        std::vector<std::string> leftOut;   // values, kinds and members of the text left out, each named
        std::string summary;                // for the confirm step: the gold, the values, what is left out
    };

    // Runs the game's save step (so the factories' coin is in the store), then offers the store's text: a
    // download and the clipboard in a browser; a new file in the save folder, named after the moment (UTC),
    // and the clipboard on the desktop. Returns what to tell the player.
    static std::string Export();
    // The save a text holds, by the store's rules; nothing, with `why` for the player, when the text is no
    // save of this game (too long, not JSON, not an object, or none of the keys every save has).
    static std::optional<Candidate> Read(std::string_view text, std::string& why);
    // Where an import's text comes from: a file the player picks in a browser, the save folder's
    // prefs-import.json on the desktop; or the clipboard. `done` may run later.
    static void FromFile(const engine::TextArrived& done);
    static void FromClipboard(const engine::TextArrived& done);
    // Writes the candidate as the save and asks for a fresh start; returns what to tell the player. A copy of
    // the game that may not write its save folder refuses, and so does a store replaced already.
    static std::string Apply(Candidate candidate);
};

}  // namespace app

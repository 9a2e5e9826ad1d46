#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// A text that came from the player (a pasted or picked save), or none with the reason in words.
using TextArrived = std::function<void(std::optional<std::string> text, const std::string& why)>;

// What the platform offers for handing the player a text and taking one back, beyond the save folder: the
// clipboard, a file the browser downloads, a file the player picks, a fresh start, and the session's
// recording for a problem report. Each is empty where the platform has none (a headless run has none at
// all); a backend fills what it offers when it starts and empties it when it stops. Answers may come later
// (a browser asks the player first), always on the main thread, between frames.
struct TextExchange {
    // Puts `text` on the clipboard; false when the platform refused at once.
    std::function<bool(const std::string& text)> copy;
    // The clipboard's text, to `done`.
    std::function<void(TextArrived done)> paste;
    // Offers `text` as a file named `fileName` for the player to keep (a browser's download).
    std::function<bool(const std::string& fileName, const std::string& text)> download;
    // Lets the player pick a file; its text goes to `done` (nothing at all when the player cancels).
    std::function<void(TextArrived done)> pickFile;
    // Starts the game again from its save folder once the last save is durable (a browser reloads the page).
    // Empty where the player has to start it again.
    std::function<void()> restart;
};

TextExchange& PlatformExchange();

// "20250314-093005": the moment in UTC, for the names of files handed to the player.
std::string FileStamp();

}  // namespace engine

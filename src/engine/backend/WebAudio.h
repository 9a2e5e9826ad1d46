#pragma once

namespace engine {

// The browser's sound through Web Audio, for Audio: a ScriptProcessorNode pulls mono samples from the game's
// mixer on the page's main thread (emscripten 3.1.6 builds without threads, so no AudioWorklet). Browsers
// let a page make sound only after the player has touched it: the AudioContext is made, and resumed, in the
// first touch, click or key press, and only then is the output attached (the state's "device" turns true).
// Pausing suspends the context (a hidden page); without Web Audio, or when the context fails, the game plays
// on silently after one warning. Vibration goes to navigator.vibrate where the browser has it.
// The page reads Module.yolkAudio ({context, callbacks, peak, loudest}) to see what is being heard.
void StartBrowserAudio();

// About 43 ms at 48 kHz: a sound asked for in a frame is mixed into the next buffer the browser asks for and
// heard about one buffer after that, plus the device's own latency.
inline constexpr int WEB_AUDIO_BUFFER_FRAMES = 2048;

}  // namespace engine

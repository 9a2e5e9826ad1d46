/*
 * Connects the game's mixer to a script processor node on the page. StartBrowserAudio hands over
 * the vibration function and sets up gesture listeners; the first gesture builds the context and
 * calls yolk_audio_started, which stores the rate and attaches the output. From then on the
 * browser's callback has yolk_audio_mix fill the shared buffer `mixed` and copies it out. Failures
 * on the JavaScript side come back through yolk_audio_failed.
 */
#include "engine/backend/WebAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>

namespace engine {

namespace {

// Static, so the address handed to JavaScript once stays valid as long as the program runs.
std::array<float, WEB_AUDIO_BUFFER_FRAMES> mixed{};
bool warned = false;

// The wish is noted in audio.paused before the context is looked for, so a pause that comes before
// the first gesture keeps `start` from resuming the context.
EM_JS(void, SuspendContext, (int suspended), {
    var audio = Module.yolkAudio;
    if (!audio)
        return;
    audio.paused = !!suspended;
    if (!audio.context)
        return;
    var done = suspended ? audio.context.suspend() : audio.context.resume();
    done.catch(function(e) { ccall('yolk_audio_failed', null, ['string'], [String((e && e.message) || e)]); });
});

// The page's audio callback runs on the main thread between frames, as every other call does here: the mixer
// needs no lock.
class WebAudioOutput : public AudioOutput {
public:
    // Holds until yolk_audio_started puts the context's own rate here.
    int rate = 48000;
    int SampleRate() const override { return rate; }
    void Lock() override {}
    void Unlock() override {}
    void SetPaused(bool paused) override { SuspendContext(paused ? 1 : 0); }
};

WebAudioOutput output;

// The first gesture makes the context; every later one resumes it if the browser suspended it meanwhile
// (a phone call on a phone), unless the game itself has paused it.
EM_JS(void, ListenForFirstGesture, (int frames, float* buffer), {
    var audio = Module.yolkAudio = {context: null, node: null, callbacks: 0, peak: 0, loudest: 0, paused: false};
    var fail = function(why) { ccall('yolk_audio_failed', null, ['string'], [String(why)]); };
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        fail('this browser has no Web Audio');
        return;
    }
    var gestures = ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'keydown'];
    var pull = function(e) {
        var out = e.outputBuffer.getChannelData(0);
        // The smaller length keeps the copy inside both the browser's buffer and `mixed`.
        var n = Math.min(out.length, frames);
        Module._yolk_audio_mix(n);
        // A byte address becomes a float index: address 4096 is index 1024. The view is taken
        // afresh after mixing, because memory that grows replaces HEAPF32 and leaves older views
        // dead.
        var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n);
        // Frames beyond n stay silent instead of holding old samples.
        out.fill(0);
        out.set(samples);
        var peak = 0;
        for (var i = 0; i < samples.length; i++)
            peak = Math.max(peak, Math.abs(samples[i]));
        audio.peak = peak;
        audio.loudest = Math.max(audio.loudest, peak);
        audio.callbacks++;
    };
    var start = function() {
        if (!audio.context) {
            try {
                audio.context = new Context();
                audio.node = audio.context.createScriptProcessor(frames, 0, 1);
                audio.node.onaudioprocess = pull;
                audio.node.connect(audio.context.destination);
            } catch (e) {
                audio.context = null;
                // Without its listeners `start` is not tried again on later gestures.
                gestures.forEach(function(g) { window.removeEventListener(g, start, true); });
                fail((e && e.message) || e);
                return;
            }
            Module._yolk_audio_started(audio.context.sampleRate);
        }
        if (audio.context.state !== 'running' && !audio.paused)
            audio.context.resume().catch(function(e) { fail((e && e.message) || e); });
    };
    gestures.forEach(function(g) { window.addEventListener(g, start, true); });
});

EM_JS(void, VibrateJs, (int milliseconds), {
    try {
        if (navigator.vibrate)
            navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

void Vibrate(int milliseconds) { VibrateJs(milliseconds); }

}  // namespace

void StartBrowserAudio()
{
    Audio::SetVibrator(Vibrate);
    ListenForFirstGesture(WEB_AUDIO_BUFFER_FRAMES, mixed.data());
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void yolk_audio_started(int rate)
{
    // Stored before Attach, so that SampleRate() already answers with the real rate.
    engine::output.rate = rate > 0 ? rate : 48000;
    engine::Audio& audio = engine::Audio::Instance();
    audio.Attach(&engine::output);
    // A pause made before there was an output is carried over to the new context.
    if (audio.Paused())
        engine::output.SetPaused(true);
    engine::LogInfo("Web Audio at " + std::to_string(engine::output.rate) + " Hz, " +
                    std::to_string(engine::WEB_AUDIO_BUFFER_FRAMES) + " frames a buffer");
}

EMSCRIPTEN_KEEPALIVE void yolk_audio_mix(int frames)
{
    // The clamp keeps the mixer inside `mixed`: 4096 becomes 2048 and -1 becomes 0.
    engine::Audio::Instance().GetMixer().Mix(engine::mixed.data(), std::clamp(frames, 0, engine::WEB_AUDIO_BUFFER_FRAMES));
}

// Said once: a browser that fails once fails the same way on every gesture.
EMSCRIPTEN_KEEPALIVE void yolk_audio_failed(const char* why)
{
    if (engine::warned)
        return;
    engine::warned = true;
    engine::LogWarning(std::string("No sound: ") + (why ? why : "Web Audio failed") + "; the game plays on silently");
}

}

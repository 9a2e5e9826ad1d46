/*
 * Keeps a folder of emscripten's file system in step with IndexedDB and reports the outcome
 * through callbacks. C++ stores the callback, then starts JavaScript whose asynchronous work ends
 * in an exported yolk_storage_ function, which runs what was stored. Each operation has one slot,
 * so a second call made before the first has finished replaces its callback.
 */
#include "engine/backend/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace engine {

namespace {

std::function<void(bool, const std::string&)> folderReady;
std::function<void(bool, const std::string&)> copyDone;

EM_JS(void, MountAndLoad, (const char* folderText), {
    var folder = UTF8ToString(folderText);
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    var load = function(owns) {
        // True fills the folder from IndexedDB; the false in StartCopy writes the other way.
        FS.syncfs(true, function(err) {
            var why = err ? String((err && (err.message || err.name)) || err) : "";
            ccall('yolk_storage_loaded', null, ['number', 'string'], [owns ? 1 : 0, why]);
        });
    };
    // A tab being reloaded lets go of the lock a moment after its successor starts: ask a few times.
    var attempt = function(triesLeft) {
        // With ifAvailable the answer comes at once, a null lock when another tab holds it,
        // instead of queueing until that tab closes.
        navigator.locks.request('yolkworks-save', {ifAvailable: true}, function(lock) {
            if (lock) {
                load(true);
                return new Promise(function() {});   // held until the tab goes
            }
            if (triesLeft > 0)
                setTimeout(function() { attempt(triesLeft - 1); }, 200);
            else
                load(false);
        });
    };
    if (navigator.locks && navigator.locks.request) {
        // One try and up to five more, 200 ms apart: about a second before the tab loads without
        // owning the save.
        attempt(5);
    } else {
        console.warn('This browser has no Web Locks; a second tab of the game could not be told apart');
        load(true);
    }
});

EM_JS(void, StartCopy, (), {
    FS.syncfs(false, function(err) {
        var why = err ? String((err && (err.message || err.name)) || err) : "";
        ccall('yolk_storage_copied', null, ['number', 'string'], [err ? 0 : 1, why]);
    });
});

EM_JS(void, Notice, (const char* text), {
    if (Module.showNotice)
        Module.showNotice(UTF8ToString(text));
});

}  // namespace

void OpenBrowserSaveFolder(const std::string& folder, std::function<void(bool, const std::string&)> ready)
{
    folderReady = std::move(ready);
    MountAndLoad(folder.c_str());
}

void CopySaveFolderToIndexedDb(std::function<void(bool, const std::string&)> done)
{
    copyDone = std::move(done);
    StartCopy();
}

void ShowPageNotice(const std::string& text) { Notice(text.c_str()); }

}  // namespace engine

extern "C" {

// Called by name from JavaScript, so it needs C linkage, and KEEPALIVE stops the linker dropping
// it.
EMSCRIPTEN_KEEPALIVE void yolk_storage_loaded(int owns, const char* error)
{
    if (engine::folderReady)
        engine::folderReady(owns != 0, error ? error : "");
}

EMSCRIPTEN_KEEPALIVE void yolk_storage_copied(int ok, const char* error)
{
    if (engine::copyDone)
        engine::copyDone(ok != 0, error ? error : "");
}

}

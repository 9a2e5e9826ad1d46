/*
 * Carries text between the game and the browser. Copying and downloading answer at once, while
 * pasting and picking a file park their callback in `waiting` under a number. JavaScript later
 * answers through Module.yolkAnswer, which calls yolk_text_arrived to take the callback out and
 * run it. OfferBrowserExchange has to run before a paste or pick, because it defines yolkAnswer.
 */
#include "engine/backend/WebExchange.h"

#include "engine/io/FileOps.h"
#include "engine/io/TextExchange.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace engine {

namespace {

// The requests whose text has not come yet, by number; a picker the player cancelled never answers.
std::map<int, TextArrived> waiting;
// Numbers count up from 1, so a late answer cannot reach the callback of a newer request.
int lastRequest = 0;

EM_JS(int, DownloadJs, (const char* nameText, const char* type, const char* body), {
    try {
        var url = URL.createObjectURL(new Blob([UTF8ToString(body)], {type: UTF8ToString(type)}));
        var link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(nameText);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser may still be reading the blob after click() returns, so its URL is kept for
        // a minute.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.warn('The download could not start: ' + e);
        return 0;
    }
});

// The asynchronous clipboard needs the page focused; where it says no, the older copy command still works
// within the player's gesture.
EM_JS(int, CopyJs, (const char* body), {
    var text = UTF8ToString(body);
    var byCommand = function() {
        var area = document.createElement('textarea');
        area.value = text;
        // Read-only text can still be selected, but does not bring up a phone's keyboard.
        area.setAttribute('readonly', "");
        area.style.position = 'fixed';
        // Invisible through opacity and not display: an element that is not rendered cannot be
        // selected.
        area.style.opacity = '0';
        document.body.appendChild(area);
        area.select();
        var ok = false;
        try {
            ok = document.execCommand('copy');
        } catch (e) {
        }
        area.remove();
        return ok;
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        // The promise settles later, so 1 says only that the write was begun; a refusal falls to
        // byCommand.
        navigator.clipboard.writeText(text).catch(byCommand);
        return 1;
    }
    return byCommand() ? 1 : 0;
});

// Answers request `id` with a text (copied into the program's memory, which then owns it) or a reason.
EM_JS(void, DefineAnswer, (), {
    Module.yolkAnswer = function(id, text, why) {
        // A null text becomes address 0 and arrives as no text, while an empty one gets its own
        // allocation and arrives as an empty string. yolk_text_arrived frees the copy.
        var copy = text === null ? 0 : stringToNewUTF8(text);
        ccall('yolk_text_arrived', null, ['number', 'number', 'string'], [id, copy, why || ""]);
    };
});

// Where reading the clipboard is refused (or missing), the player pastes into the browser's own prompt.
EM_JS(void, PasteJs, (int id), {
    var ask = function() {
        var text = window.prompt('Paste the save here');
        if (text !== null)
            Module.yolkAnswer(id, text, "");
    };
    if (navigator.clipboard && navigator.clipboard.readText)
        navigator.clipboard.readText().then(function(text) { Module.yolkAnswer(id, text, ""); }, ask);
    else
        ask();
});

EM_JS(void, PickFileJs, (int id, double maxBytes), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json,text/plain';
    input.style.display = 'none';
    input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file)
            return;
        // Checked before reading, so an oversized file is never loaded; one of exactly maxBytes
        // still passes.
        if (file.size > maxBytes) {
            Module.yolkAnswer(id, null, 'This file is far too large to be a save');
            return;
        }
        file.text().then(function(text) { Module.yolkAnswer(id, text, ""); },
                         function(e) { Module.yolkAnswer(id, null, 'The file cannot be read (' + e + ')'); });
    });
    document.body.appendChild(input);
    input.click();
});

// Parks the callback and returns the number under which its answer must come.
int Remember(TextArrived done)
{
    waiting.emplace(++lastRequest, std::move(done));
    return lastRequest;
}

}  // namespace

bool DownloadFile(const std::string& fileName, const std::string& type, const std::string& text)
{
    return DownloadJs(fileName.c_str(), type.c_str(), text.c_str()) != 0;
}

void OfferBrowserExchange()
{
    DefineAnswer();
    TextExchange& exchange = PlatformExchange();
    exchange.copy = [](const std::string& text) { return CopyJs(text.c_str()) != 0; };
    // Remember runs before PasteJs starts: without clipboard reading the prompt answers inside
    // that very call, and the callback must already be waiting.
    exchange.paste = [](TextArrived done) { PasteJs(Remember(std::move(done))); };
    exchange.download = [](const std::string& name, const std::string& text) {
        return DownloadJs(name.c_str(), "application/json", text.c_str()) != 0;
    };
    exchange.pickFile = [](TextArrived done) {
        PickFileJs(Remember(std::move(done)), static_cast<double>(FileOps::maxReadBytes));
    };
}

}  // namespace engine

extern "C" {

// Owns `text` and frees it even when nobody waits for the id; `why` is only valid during the call.
EMSCRIPTEN_KEEPALIVE void yolk_text_arrived(int id, char* text, const char* why)
{
    std::optional<std::string> arrived;
    if (text) {
        arrived = std::string(text);
        std::free(text);
    }
    const auto it = engine::waiting.find(id);
    if (it == engine::waiting.end())
        return;
    // Moved out and erased before it runs, so the callback may start another request, and a second
    // answer to the same id finds nothing.
    const engine::TextArrived done = std::move(it->second);
    engine::waiting.erase(it);
    done(std::move(arrived), why ? why : "");
}

}

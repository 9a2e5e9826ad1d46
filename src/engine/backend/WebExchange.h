#pragma once

namespace engine {

// Fills PlatformExchange with what a page offers: the clipboard (navigator.clipboard, with the older copy
// command where it is refused, and a prompt to paste into where reading it is), a download of a text file, an
// <input type=file> for picking one, and the recorder's window.yolkworks.replay() as a download. Picking and
// pasting answer later, from the page's own events. `restart` is left to the program, which knows when the
// save is durable.
void OfferBrowserExchange();

}  // namespace engine

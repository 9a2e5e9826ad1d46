#pragma once

#include <string>

namespace engine {

// Fills PlatformExchange with what a page offers: the clipboard (navigator.clipboard, with the older copy
// command where it is refused, and a prompt to paste into where reading it is), a download of a text file and
// an <input type=file> for picking one. Picking and pasting answer later, from the page's own events.
// `restart` is left to the program, which knows when the save is durable.
void OfferBrowserExchange();

// Offers `text` as a file for the player to keep (a download of type `type`); false when the browser refused.
bool DownloadFile(const std::string& fileName, const std::string& type, const std::string& text);

}  // namespace engine

#pragma once

#include <string_view>
#include <utility>

namespace engine {

// The layer of a name, for code that picks by layer name: scenes give objects their layer by number, and
// these are the names of the built-in layers (bit n of a layer mask is layer n). -1 for any other name.
constexpr int NameToLayer(std::string_view name)
{
    constexpr std::pair<std::string_view, int> builtIn[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& [layerName, layer] : builtIn)
        if (layerName == name)
            return layer;
    return -1;
}

}  // namespace engine

/*
 * Each creation runs the factory last added under the name; an unknown name gives null.
 */
#include "engine/io/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const
{
    // The map's std::less<> spares building a string here.
    const auto it = factories.find(name);
    if (it == factories.end())
        return nullptr;
    return it->second();
}

}  // namespace engine

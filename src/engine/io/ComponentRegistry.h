#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Makes components by type name, for templates. Each game folder registers its components from one
// function that main and the tests call (static libraries drop self-registering objects nobody references).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Add(std::string name = std::string(BareTypeName<T>()))
    {
        factories[std::move(name)] = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
    }
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const { return factories.find(name) != factories.end(); }

private:
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine

#pragma once

#include "app/Singleton.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// Every node path a scene view binds below its own node goes through here. A path the template does not
// have (or a node without the component the view expects) binds nothing, as before, but is remembered, so a
// renamed node in a generated template shows up in the log instead of silently switching a feature off.
class NodeBindings : public app::Singleton<NodeBindings> {
public:
    struct Miss {
        std::string node;   // the missing node's path from the top of its tree
        std::string what;   // "node", or the type name of the missing component
    };

    // The node at `path` below `root`; null (and a recorded miss) when there is none.
    static engine::Transform* Node(engine::Transform& root, std::string_view path);
    static engine::GameObject* Object(engine::Transform& root, std::string_view path);
    // The T on the node at `path`; null (and a recorded miss) when the node or its T is missing.
    template <class T>
    static T* Control(engine::Transform& root, std::string_view path);
    // The T on the node at `path`, added when the node has none; null (and a miss) when the node is missing.
    template <class T>
    static T* Ensure(engine::Transform& root, std::string_view path);

    // Logs each miss not logged before, once, as a warning naming the node and `templateName`. Misses after
    // the first report are logged as they happen, named after the top node of their tree.
    void LogMisses(std::string_view templateName);
    const std::vector<Miss>& Misses() const { return misses; }

private:
    void Record(engine::Transform& root, std::string_view path, std::string_view what);
    void LogOnce(const Miss& miss, std::string_view templateName);

    std::vector<Miss> misses;
    std::set<std::string, std::less<>> logged;
    bool reported = false;
};

template <class T>
T* NodeBindings::Control(engine::Transform& root, std::string_view path)
{
    engine::Transform* node = Node(root, path);
    if (!node)
        return nullptr;
    T* component = node->gameObject->GetComponent<T>();
    if (!component)
        Instance().Record(root, path, engine::BareTypeName<T>());
    return component;
}

template <class T>
T* NodeBindings::Ensure(engine::Transform& root, std::string_view path)
{
    engine::Transform* node = Node(root, path);
    return node ? app::Util::AddMissingComponent<T>(node->gameObject) : nullptr;
}

}  // namespace scene

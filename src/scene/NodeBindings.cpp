#include "scene/NodeBindings.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace scene {

namespace {

// "Factory_1(Clone)/EggProcessing/EggProgress1" for the node at `path` below `root`.
std::string PathFromTop(const engine::Transform& root, std::string_view path)
{
    std::string full(path);
    for (const engine::Transform* t = &root; t; t = t->Parent())
        full = t->gameObject->name + "/" + full;
    return full;
}

}  // namespace

engine::Transform* NodeBindings::Node(engine::Transform& root, std::string_view path)
{
    engine::Transform* node = root.Find(path);
    if (!node)
        Instance().Record(root, path, "node");
    return node;
}

engine::GameObject* NodeBindings::Object(engine::Transform& root, std::string_view path)
{
    engine::Transform* node = Node(root, path);
    return node ? node->gameObject : nullptr;
}

void NodeBindings::Record(engine::Transform& root, std::string_view path, std::string_view what)
{
    misses.push_back({PathFromTop(root, path), std::string(what)});
}

void NodeBindings::LogMisses(std::string_view templateName)
{
    for (const Miss& miss : misses) {
        const std::string key = miss.node + "|" + miss.what;
        if (!logged.insert(key).second)
            continue;
        const std::string problem = miss.what == "node" ? "is missing" : "has no " + miss.what;
        engine::LogWarning("Scene binding: node \"" + miss.node + "\" " + problem + " (template \"" +
                           std::string(templateName) + "\"); the feature bound to it is off");
    }
}

}  // namespace scene

/*
 * Looks up template nodes for the views and keeps a record of lookups that failed. Until LogMisses
 * is first called, misses are only collected; from then on Record logs new ones at once. Both
 * routes end in LogOnce, whose set of seen keys stops repeats.
 */
#include "scene/NodeBindings.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace scene {

namespace {

// "Factory_1(Clone)/EggProcessing/EggProgress1" for the node at `path` below `root`.
std::string PathFromTop(const engine::Transform& root, std::string_view path)
{
    std::string full(path);
    // Walks up to the top, putting each name in front, so the result contains at least one slash.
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
    // Items and chickens are built from their templates while the game runs, after the factory's report.
    if (reported)
        LogOnce(misses.back(), misses.back().node.substr(0, misses.back().node.find('/')));
}

void NodeBindings::LogMisses(std::string_view templateName)
{
    reported = true;
    for (const Miss& miss : misses)
        LogOnce(miss, templateName);
}

void NodeBindings::LogOnce(const Miss& miss, std::string_view templateName)
{
    // The key joins path and kind, so one node lacking two different components gives two
    // warnings, while a repeated lookup gives one.
    if (!logged.insert(miss.node + "|" + miss.what).second)
        return;
    const std::string problem = miss.what == "node" ? "is missing" : "has no " + miss.what;
    engine::LogWarning("Scene binding: node \"" + miss.node + "\" " + problem + " (template \"" +
                       std::string(templateName) + "\"); the feature bound to it is off");
}

}  // namespace scene

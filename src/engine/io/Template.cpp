#include "engine/io/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace engine {

namespace {

struct TooDeep {};
// A member whose value fits its kind of JSON value but not the field (a layer of 1e70).
struct BadValue {
    std::string reason;
};

int ReadLayer(const nlohmann::json& node)
{
    const auto it = node.find("layer");
    if (it == node.end() || !it->is_number_float())
        return node.value("layer", 0);
    // Casting a number beyond the int range is undefined; a layer written as 3.0 is fine.
    const double layer = it->get<double>();
    if (!(layer >= std::numeric_limits<int>::min() && layer <= std::numeric_limits<int>::max()))
        throw BadValue{"layer " + it->dump() + " of " + node.value("name", "GameObject") + " is beyond the int range"};
    return static_cast<int>(layer);
}

Vec3 ReadVec3(const nlohmann::json& node, const char* key, Vec3 fallback)
{
    const auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() < 3)
        return fallback;
    auto at = [&](size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
    return {at(0), at(1), at(2)};
}

void ApplyTransform(Transform& t, const nlohmann::json& node)
{
    const auto it = node.find("transform");
    if (it == node.end() || !it->is_object())
        return;
    t.SetLocalPosition(ReadVec3(*it, "position", Vec3::Zero()));
    t.SetLocalEulerAngles(ReadVec3(*it, "rotation", Vec3::Zero()));
    t.SetLocalScale(ReadVec3(*it, "scale", Vec3::One()));
}

// The component's type, read in place; a type that is not text, or an entry that is not an object, makes the
// template a bad one, as any member of the wrong type does.
std::string_view TypeOf(const nlohmann::json& entry)
{
    if (!entry.is_object())
        throw nlohmann::json::type_error::create(302, "a component is not an object", &entry);
    const auto field = entry.find("type");
    return field == entry.end() ? std::string_view() : std::string_view(field->get_ref<const std::string&>());
}

void AddComponents(GameObject& object, const nlohmann::json& components)
{
    for (const auto& entry : components) {
        const std::string_view type = TypeOf(entry);
        auto component = ComponentRegistry::Instance().Create(type);
        if (!component) {
            LogError("Unknown component type \"" + std::string(type) + "\" on " + object.name);
            continue;
        }
        Component* c = object.AddComponent(std::move(component));
        c->LoadFields(entry);
        // A component that starts switched off, as an unlock animation does until its machine is bought.
        if (!entry.value("enabled", true))
            c->SetEnabled(false);
    }
}

// Far deeper than any layout needs, and shallow enough that building never runs short of stack.
constexpr int maxNodeDepth = 128;

// Builds `node` under `parent` with its own active flag, but leaves the caller to activate the tree.
GameObject* Build(const nlohmann::json& node, Transform* parent, GameObject** rootOut, int depth = 0)
{
    if (depth > maxNodeDepth)
        throw TooDeep();
    const bool isRoot = rootOut != nullptr;
    GameObject* object = World::Current().CreateObject(node.value("name", "GameObject"), parent);
    if (isRoot)
        *rootOut = object;
    const bool active = node.value("active", true);
    object->SetActive(isRoot ? false : active);
    object->tag = node.value("tag", "Untagged");
    object->layer = ReadLayer(node);
    ApplyTransform(object->transform, node);
    static const nlohmann::json none = nlohmann::json::array();
    const auto arrayAt = [&node](const char* key) -> const nlohmann::json& {
        const auto it = node.find(key);
        return it != node.end() && it->is_array() ? *it : none;
    };
    const nlohmann::json& components = arrayAt("components");
    const nlohmann::json& children = arrayAt("children");
    // A chicken hatched as the line grows costs its objects and components, not the growing of their lists.
    object->Reserve(components.size(), children.size());
    // Parents' components first: creation order is update order.
    AddComponents(*object, components);
    for (const auto& child : children)
        Build(child, &object->transform, nullptr, depth + 1);
    return object;
}

// A bad template behaves like a missing one: an error, and nothing of it left in the scene.
GameObject* Discard(GameObject* root, const std::string& reason)
{
    LogError("Bad template: " + reason);
    if (root)
        World::Current().DestroyImmediate(root);
    return nullptr;
}

}  // namespace

GameObject* Template::Instantiate(const nlohmann::json& node, Transform* parent)
{
    if (!node.is_object())
        return nullptr;
    GameObject* root = nullptr;
    try {
        Build(node, parent, &root);
    } catch (const nlohmann::json::exception& e) {
        // A member of the wrong type: nothing half-built stays behind.
        return Discard(root, e.what());
    } catch (const BadValue& bad) {
        return Discard(root, bad.reason);
    } catch (const TooDeep&) {
        return Discard(root, "nodes nested deeper than " + std::to_string(maxNodeDepth) + " levels");
    }
    root->SetActive(node.value("active", true));
    return root;
}

GameObject* Template::InstantiateAsset(std::string_view path, Transform* parent)
{
    const nlohmann::json* node = Assets::LoadJson(path);
    return node ? Instantiate(*node, parent) : nullptr;
}

std::vector<GameObject*> Template::LoadScene(std::string_view path)
{
    std::vector<GameObject*> roots;
    const nlohmann::json* scene = Assets::LoadJson(path);
    if (!scene)
        return roots;
    const auto it = scene->find("roots");
    if (it == scene->end() || !it->is_array()) {
        if (GameObject* root = Instantiate(*scene, nullptr))
            roots.push_back(root);
        return roots;
    }
    for (const auto& node : *it)
        if (GameObject* root = Instantiate(node, nullptr))
            roots.push_back(root);
    return roots;
}

}  // namespace engine

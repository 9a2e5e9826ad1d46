#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Builds scene trees from JSON templates:
//   { "name": "Root", "active": true, "tag": "Untagged", "layer": 0,
//     "transform": { "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1] },
//     "components": [ { "type": "Image", "enabled": true, ...fields } ],
//     "children": [ ...nodes ] }
// The whole tree is built and every component's fields loaded before any Awake runs, so a component may
// look up its siblings and children in Awake. An unknown component type logs an error and is skipped.
class Template {
public:
    // A fresh copy of the template under `parent` (its local values relative to `parent`).
    static GameObject* Instantiate(const nlohmann::json& node, Transform* parent);
    // The same for a template asset by path; null (nothing logged) when the asset is missing.
    static GameObject* InstantiateAsset(std::string_view path, Transform* parent);
    // A scene file: {"roots": [ ...nodes ]}, each root instantiated in order (a file holding one node is a
    // scene of one root). Empty when the asset is missing.
    static std::vector<GameObject*> LoadScene(std::string_view path);
};

}  // namespace engine

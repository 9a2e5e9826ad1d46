#include "engine/scene/MeshShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

std::vector<MeshShape*>& VisibleShapes()
{
    static std::vector<MeshShape*> shapes;
    return shapes;
}

}  // namespace

const std::vector<MeshShape*>& MeshShape::Visible() { return VisibleShapes(); }

float MeshShape::BoundingRadius() const
{
    const Vec3 s = Scale(transform().LossyScale(), size);
    return 0.5f * Length(s);
}

bool MeshShape::IsSeenBy(const Camera::ViewVolume& view) const
{
    return view.Sees(transform().Position(), BoundingRadius());
}

void MeshShape::OnEnable() { VisibleShapes().push_back(this); }

void MeshShape::OnDisable() { std::erase(VisibleShapes(), this); }

void MeshShape::LoadFields(const nlohmann::json& fields)
{
    if (const auto it = fields.find("shape"); it != fields.end() && it->is_string()) {
        const auto name = it->get<std::string>();
        if (name == "Box")
            shape = ShapeKind::Box;
        else if (name == "Sphere")
            shape = ShapeKind::Sphere;
        else if (name == "Cylinder")
            shape = ShapeKind::Cylinder;
        else if (name == "Blob")
            shape = ShapeKind::Blob;
        else
            LogWarning("MeshShape: unknown shape \"" + name + "\" (use Box, Sphere, Cylinder or Blob); drawing a box");
    }
    if (const auto it = fields.find("color"); it != fields.end() && it->is_array() && it->size() >= 3) {
        color.r = (*it)[0].get<float>();
        color.g = (*it)[1].get<float>();
        color.b = (*it)[2].get<float>();
        color.a = it->size() > 3 ? (*it)[3].get<float>() : 1.0f;
    }
    if (const auto it = fields.find("size"); it != fields.end() && it->is_array() && it->size() == 3)
        size = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace engine

#include "engine/scene/MeshShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// A disabled shape leaves a hole in its place, which the next reader of the list closes up in one pass:
// erasing it at once moved every shape behind it, for each of the hundreds that items switch off a second.
struct MeshShape::ShapeList {
    std::vector<MeshShape*> shapes;
    std::size_t holes = 0;

    void CloseHoles()
    {
        if (holes == 0)
            return;
        std::erase(shapes, nullptr);
        for (std::size_t i = 0; i < shapes.size(); ++i)
            shapes[i]->visibleIndex = i;
        holes = 0;
    }
};

const std::vector<MeshShape*>& MeshShape::Visible(const World& world)
{
    ShapeList& list = world.Registry<ShapeList>();
    list.CloseHoles();
    return list.shapes;
}

const std::vector<MeshShape*>& MeshShape::VisibleWithHoles(const World& world)
{
    return world.Registry<ShapeList>().shapes;
}

float MeshShape::BoundingRadius() const
{
    const Vec3 s = Scale(transform().LossyScale(), size);
    return 0.5f * Length(s);
}

bool MeshShape::IsSeenBy(const Camera::ViewVolume& view) const
{
    return view.Sees(transform().Position(), BoundingRadius());
}

bool MeshShape::IsSeenBy(const Camera::ViewVolume& view, std::uint32_t viewStamp) const
{
    // A version that has not moved since the answer means a world transform that is up to date and the same
    // (every change of the node or an ancestor moves it): not reading it skips nothing, no pose either.
    if (RemembersAnswerFor(viewStamp))
        return lastSighting.seen;
    return WorkOutSeenBy(view, viewStamp);
}

bool MeshShape::WorkOutSeenBy(const Camera::ViewVolume& view, std::uint32_t viewStamp) const
{
    const bool seen = IsSeenBy(view);
    // The version read after the answer: working out the world may pose the node first, which moves it.
    lastSighting = {viewStamp, transform().Version(), size, seen};
    return seen;
}

void MeshShape::OnEnable()
{
    ShapeList& list = GetWorld().Registry<ShapeList>();
    if (list.holes > list.shapes.size() / 2)
        list.CloseHoles();   // keeps the list from growing when nobody reads it
    visibleIndex = list.shapes.size();
    list.shapes.push_back(this);
}

void MeshShape::OnDisable()
{
    ShapeList& list = GetWorld().Registry<ShapeList>();
    list.shapes[visibleIndex] = nullptr;
    ++list.holes;
}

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

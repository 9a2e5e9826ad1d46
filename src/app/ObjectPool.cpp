/*
 * Hands out scene objects by template name, preferring a recycled one, then a copy of a cached
 * template, then a fresh load through LocalAssetMgr. The object's name is the link between the two
 * halves: GetGO stamps the pool key on it, and Recycle reads that name to choose the free list.
 * Free lists hold ids that are resolved against the current world on use, so a destroyed object is
 * never handed out.
 */
#include "app/ObjectPool.h"

#include "app/LocalAssetMgr.h"
#include "engine/core/World.h"
#include "engine/io/Template.h"

#include <algorithm>

namespace app {

namespace {
constexpr std::string_view CLONE_SUFFIX = "(Clone)";
}

void ObjectPool::Init()
{
    // The id is kept beside the pointer because only the id can tell later whether the object
    // still exists.
    engine::GameObject* pool = engine::World::Current().CreateObject("Pool");
    poolTrans = &pool->transform;
    poolId = pool->Id();
}

engine::Transform* ObjectPool::PoolTrans() const
{
    // The id is resolved before the pointer is returned, so a pool node that went away with its
    // world yields null instead of a dangling pointer. The Get overloads without a parent then
    // pass null as the parent.
    return poolId && engine::World::Current().Resolve(poolId) ? poolTrans : nullptr;
}

// Returns an active object, or null when the template cannot be loaded or instantiated. The path
// serves only the first load: free lists and cached templates are both keyed by the template name
// alone, so that name must be unique across paths.
engine::GameObject* ObjectPool::GetGO(std::optional<std::string_view> path, std::string_view templateName,
                                      engine::Transform* parentTrans, bool isResetPos)
{
    // The key is built in a kept buffer: a Get of a recycled object allocates nothing.
    poolKey.assign(templateName);
    // "Egg" becomes "Egg(Clone)", the key for poolDic; GODic uses the plain "Egg".
    poolKey += CLONE_SUFFIX;
    engine::GameObject* o = nullptr;

    if (const auto list = poolDic.find(poolKey); list != poolDic.end()) {
        // The earliest recycled first; ids of objects destroyed meanwhile are dropped on the way.
        while (!o && !list->second.empty()) {
            // Resolve gives null for a destroyed object, and the id is popped either way, so the
            // loop ends with a live object or an empty list.
            o = engine::World::Current().Resolve(list->second.front());
            list->second.pop_front();
        }
        if (o)
            o->transform.SetParent(parentTrans, true);
    }
    if (!o) {
        if (const auto cached = GODic.find(templateName); cached != GODic.end()) {
            o = engine::Template::Instantiate(*cached->second, parentTrans);
        } else {
            const std::string fullPath =
                path ? std::string(*path) + "/" + std::string(templateName) : std::string(templateName);
            const nlohmann::json* loaded = LocalAssetMgr::Instance().Load_Prefab(fullPath);
            // Nothing has been cached at this point, so the next request tries the load again.
            if (!loaded)
                return nullptr;
            o = engine::Template::Instantiate(*loaded, parentTrans);
            // Cached only after a successful instantiation, so later calls skip both the path
            // building and the load.
            if (o)
                GODic.emplace(std::string(templateName), loaded);
        }
        if (!o)
            return nullptr;
    }

    // Recycle files the object under this name. Renaming it while it is in use would send it to
    // another list, where GetGO for this template would not find it.
    o->name = poolKey;
    // Position and rotation only; a scale changed by the previous user stays.
    if (isResetPos) {
        o->transform.SetLocalPosition(engine::Vec3::Zero());
        o->transform.SetLocalEulerAngles(engine::Vec3::Zero());
    }
    o->SetActive(true);
    return o;
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, engine::Transform* parentTrans, bool isResetPos)
{
    return GetGO(std::nullopt, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, bool isResetPos)
{
    return GetGO(std::nullopt, templateName, PoolTrans(), isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName,
                                    engine::Transform* parentTrans, bool isResetPos)
{
    return GetGO(path, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName, bool isResetPos)
{
    return GetGO(path, templateName, PoolTrans(), isResetPos);
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent)
{
    if (!o)
        return nullptr;
    // Creates the list on the first recycle of a name, so objects that did not come from GetGO are
    // accepted too, under whatever name they carry.
    auto& list = poolDic[o->name];
    // A second recycle of a waiting object would hand it to two owners later.
    if (std::find(list.begin(), list.end(), o->Id()) == list.end())
        list.push_back(o->Id());
    else
        engine::LogWarning("ObjectPool: " + o->name + " was recycled twice");
    if (isResetParent)
        o->transform.SetParent(PoolTrans(), true);
    // Deactivated while it waits; GetGO activates it again as its last step, after parent and
    // position are set.
    o->SetActive(false);
    return o;
}

void ObjectPool::Clear() { allPoolDic.clear(); }

std::map<std::string, size_t> ObjectPool::FreeCounts() const
{
    std::map<std::string, size_t> counts;
    const engine::World& world = engine::World::Current();
    // Ids of destroyed objects stay queued until GetGO reaches them, so the list size may be too
    // high. Three waiting ids with one object destroyed count as 2, and a key with no live object
    // still appears with 0.
    for (const auto& [key, list] : poolDic)
        counts[key] = static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [&](engine::ObjectId id) { return world.Resolve(id) != nullptr; }));
    return counts;
}

}  // namespace app

#pragma once

#include "app/Singleton.h"
#include "engine/core/FifoQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Reuses scene objects by template name. Objects handed out are named template name + "(Clone)"; a recycled
// object goes back to the pool of its current name. Templates are loaded once and kept.
//
// A free list is a queue: the object recycled first is handed out first. The lists keep weak ids, so an object
// destroyed while it waits (a scene unload) is skipped, and an object recycled twice is listed once.
// The cached templates point into the asset cache, which keeps them for the whole run.
class ObjectPool : public Singleton<ObjectPool> {
public:
    void Init();   // makes the "Pool" scene object
    engine::GameObject* GetGO(std::optional<std::string_view> path, std::string_view templateName,
                              engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view templateName, engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view templateName, bool isResetPos);
    engine::GameObject* Get(std::string_view path, std::string_view templateName, engine::Transform* parentTrans,
                            bool isResetPos);
    engine::GameObject* Get(std::string_view path, std::string_view templateName, bool isResetPos);
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);
    void Clear();

    // GetGO, then the object's T. An object without a T goes straight back to its pool, after logging
    // "ObjectPool: " + its name + " has no " + T's name, and null is returned: a wrong template leaves no
    // stray active object in the scene.
    template <class T>
    T* GetObj(std::optional<std::string_view> path, std::string_view templateName, engine::Transform* parentTrans,
              bool isResetPos)
    {
        engine::GameObject* o = GetGO(path, templateName, parentTrans, isResetPos);
        if (!o)
            return nullptr;
        if (T* component = o->GetComponent<T>())
            return component;
        engine::LogError("ObjectPool: " + o->name + " has no " + std::string(engine::BareTypeName<T>()));
        Recycle(o, false);
        return nullptr;
    }
    // Recycles the object `comp` is on; null is ignored.
    template <class T>
    T* RecycleObj(T* comp, bool isResetParent)
    {
        if (comp)
            Recycle(comp->gameObject, isResetParent);
        return comp;
    }

    // The "Pool" object's node; null before Init or once that object is gone.
    engine::Transform* PoolTrans() const;
    engine::Transform* GetTrans() const { return PoolTrans(); }
    // Free objects per pool key (for the headless state report).
    std::map<std::string, size_t> FreeCounts() const;

private:
    std::map<std::string, engine::FifoQueue<engine::ObjectId>, std::less<>> poolDic;
    std::map<std::string, const nlohmann::json*, std::less<>> GODic;
    std::string poolKey;
    std::map<std::string, engine::FifoQueue<engine::ObjectId>, std::less<>> allPoolDic;
    engine::Transform* poolTrans = nullptr;
    engine::ObjectId poolId;
};

}  // namespace app

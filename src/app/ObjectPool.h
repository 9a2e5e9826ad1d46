#pragma once

#include "app/Singleton.h"
#include "engine/core/FifoQueue.h"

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

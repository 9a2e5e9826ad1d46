#pragma once

#include "app/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Reuses scene objects by template name. Objects handed out are named template name + "(Clone)"; a recycled
// object goes back to the pool of its current name. Templates are loaded once and kept.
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

    engine::Transform* PoolTrans() const { return poolTrans; }
    engine::Transform* GetTrans() const { return poolTrans; }
    // Free objects per pool key (for the headless state report).
    std::map<std::string, size_t> FreeCounts() const;

private:
    std::map<std::string, std::deque<engine::ObjectId>, std::less<>> poolDic;
    std::map<std::string, const nlohmann::json*, std::less<>> GODic;
    std::map<std::string, std::deque<engine::ObjectId>, std::less<>> allPoolDic;
    engine::Transform* poolTrans = nullptr;
};

}  // namespace app

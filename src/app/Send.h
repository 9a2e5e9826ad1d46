#pragma once

#include "app/BroadcastCallBack.h"
#include "app/SendType.h"
#include "app/Singleton.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace app {

// The message bus: handlers per key, called synchronously in registration order inside the sender's call.
// Delivery walks the list by index and re-reads its length before every step, so a handler registered during
// a delivery of its own key is called in that delivery, and a handler that unregisters itself makes the next
// one miss this delivery. Both are part of the game's behaviour and are kept on purpose.
template <class Key, class K>
class BaseSend : public Singleton<K> {
public:
    void BaseRegisterMsg(Key key, const BroadcastCallBack& callback)
    {
        auto& list = broadcastTable[key];
        for (const auto& existing : list)
            if (existing == callback)
                return;
        list.push_back(callback);
    }

    void BaseUnregisterMsg(Key key, const BroadcastCallBack& callback)
    {
        const auto it = broadcastTable.find(key);
        if (it == broadcastTable.end())
            return;
        auto& list = it->second;
        for (auto h = list.begin(); h != list.end(); ++h)
            if (*h == callback) {
                list.erase(h);
                return;
            }
    }

    void BaseSendMsg(Key key, Payload objs)
    {
        const auto it = broadcastTable.find(key);
        if (it == broadcastTable.end())
            return;
        // The node stays put (keys are never removed); the vector may grow under us, so copy each handler.
        auto& list = it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            const BroadcastCallBack handler = list[i];
            handler(objs);
        }
    }

    size_t HandlerCount(Key key) const
    {
        const auto it = broadcastTable.find(key);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

private:
    std::unordered_map<Key, std::vector<BroadcastCallBack>> broadcastTable;
};

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& callback)
    {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& callback)
    {
        Instance().BaseUnregisterMsg(type, callback);
    }
    static void SendMsg(SendType type, Payload objs = {}) { Instance().BaseSendMsg(type, objs); }
    // SendMsg(SendType::GoldChange, {change, gold}): the values live on the caller's stack for the call.
    static void SendMsg(SendType type, std::initializer_list<std::any> objs)
    {
        Instance().BaseSendMsg(type, Payload(objs.begin(), objs.size()));
    }
};

}  // namespace app

#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "refdata/RefEnums.h"

#include <vector>

namespace extras {

// The starter shop: one item per row of the shop table (the factory game ships none).
class ShopMgr : public app::Singleton<ShopMgr> {
public:
    struct ShopItem {
        int id = 0;
        refdata::UnLockType unLockType = refdata::UnLockType::None;
        int param = 0;
        bool unlocked = false;
    };

    void Init();
    void Clear() { items.clear(); }
    const std::vector<ShopItem>& Items() const { return items; }
    int UseItemID() const;
    void SetUseItemID(int id);   // saves "UseItemID" and sends UseItemChange [id]

private:
    void OnTryUnLockItem(app::Payload objs);
    void OnTaskComplete(app::Payload objs);
    void Unlock(ShopItem& item);

    std::vector<ShopItem> items;
    app::Subscriptions subs;
};

}  // namespace extras

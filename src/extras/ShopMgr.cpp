/*
 * Keeps the shop's items in memory and their unlock flags in the local save. Init builds the list
 * from the shop table, so that table has to be loaded first. After that a TryUnLockItem or
 * TaskComplete message picks the matching items, and Unlock saves and announces each one.
 */
#include "extras/ShopMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "refdata/RefShop.h"

namespace extras {

namespace {
int FirstInt(app::Payload objs)
{
    // An empty payload, or a first value that is not exactly an int, ends in -1; any_cast on a
    // pointer gives null instead of throwing.
    if (!objs.empty())
        if (const auto* v = std::any_cast<int>(&objs[0]))
            return *v;
    return -1;
}
}  // namespace

void ShopMgr::Init()
{
    items.clear();
    // Items of type None count as unlocked without a saved flag; any other type needs its own key,
    // "UnLockItemId3" for id 3.
    for (const auto& [id, row] : refdata::RefShop::cacheMap)
        items.push_back({id, row.UnLockType, row.Param,
                         row.UnLockType == refdata::UnLockType::None ||
                             app::LocalSave::GetBool("UnLockItemId" + std::to_string(id), false)});
    subs.Add<&ShopMgr::OnTryUnLockItem>(app::SendType::TryUnLockItem, this);
    subs.Add<&ShopMgr::OnTaskComplete>(app::SendType::TaskComplete, this);
}

int ShopMgr::UseItemID() const { return app::LocalSave::GetInt("UseItemID", 0); }

void ShopMgr::SetUseItemID(int id)
{
    app::LocalSave::SetInt("UseItemID", id);
    app::Send::SendMsg(app::SendType::UseItemChange, {id});
}

void ShopMgr::Unlock(ShopItem& item)
{
    // Stops repeats, so the "NewItemId" flag is not set again and the success is not announced
    // twice.
    if (item.unlocked)
        return;
    item.unlocked = true;
    app::LocalSave::SetBool("UnLockItemId" + std::to_string(item.id), true);
    app::LocalSave::SetBool("NewItemId" + std::to_string(item.id), true);
    app::Send::SendMsg(app::SendType::UnLockItemSuccess, {item.id});
}

void ShopMgr::OnTryUnLockItem(app::Payload objs)
{
    const int id = FirstInt(objs);
    for (ShopItem& item : items)
        if (item.id == id && item.unLockType == refdata::UnLockType::Gold)
            Unlock(item);
}

void ShopMgr::OnTaskComplete(app::Payload objs)
{
    const int task = FirstInt(objs);
    for (ShopItem& item : items)
        if (item.unLockType == refdata::UnLockType::Task && item.param == task)
            Unlock(item);
}

}  // namespace extras

#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "windows/SceneHooks.h"

#include <map>
#include <string>

namespace model {
class FactoryInfo;
}

namespace scene {

class FactoryView;

// Owns the scene views of the factories and is the one place where the economy model's messages enter the
// factory scene: each is forwarded to the view of the factory it names (or, for gold and upgrade changes, to
// the current factory's view). It also answers the windows' questions about the scene.
class FactoryViewMgr : public app::Singleton<FactoryViewMgr> {
public:
    FactoryViewMgr();
    ~FactoryViewMgr();

    void Init();
    void InitFactoryView();
    // The view of `factoryInfo`, made from the pool's "Factory_" + id template the first time; SetData runs
    // on every call.
    FactoryView* CreateView(model::FactoryInfo& factoryInfo);
    // The asset path of factory `factoryId`'s template, as the pool loads it.
    static std::string TemplatePath(int factoryId);
    void InitMsg();
    void Clear() { ClearMsg(); }
    void ClearMsg();

    const std::map<int, FactoryView*>& FactoryViewDic() const { return factoryViewDic; }
    FactoryView* CurFactoryView = nullptr;

    void OnGoldChange(app::Payload objs);
    void OnUpgradeDataChange(app::Payload objs);
    void OnMachineUnlock(app::Payload objs);
    void OnCreateChicken(app::Payload objs);
    void OnProcessingEgg(app::Payload objs);
    void OnCatchEgg(app::Payload objs);
    void OnAddPlate(app::Payload objs);
    void OnAddEggWhite(app::Payload objs);
    void OnAddEggYolk(app::Payload objs);
    void OnProcessEggWhite(app::Payload objs);
    void OnProcessEggYolk(app::Payload objs);
    void OnAddEggWhiteProduct(app::Payload objs);
    void OnAddEggYolkProduct(app::Payload objs);

private:
    // The windows' view of the scene, answered by the current factory view.
    class Hooks : public windows::SceneHooks {
    public:
        engine::Vec3 GetCanUnlockMachinePos() override;
        void PlayEggCollectionUpgradeEffect() override;
    };

    FactoryView* ViewOf(app::Payload objs) const;
    // Calls `forward` on the named factory's view with the machine id of a [factory id, machine id] payload.
    void ForwardMachineMsg(app::Payload objs, const char* handler, void (FactoryView::*forward)(int));

    // Calls `forward` on the named factory's view with the product type of a [factory id, type] payload.
    template <class Type>
    void ForwardLineMsg(app::Payload objs, const char* handler, void (FactoryView::*forward)(Type));

    std::map<int, FactoryView*> factoryViewDic;
    Hooks hooks;
    app::Subscriptions subs;
};

}  // namespace scene

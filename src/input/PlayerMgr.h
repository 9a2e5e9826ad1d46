#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

namespace engine {
class Transform;
}

namespace input {

// Turns a tap on the factory scene into an action: emptying a machine's extra store or opening the tapped
// machine's upgrade window. It reads no button edges itself: the main window's pointer messages say when the
// pointer went down and up off the UI, and a release close enough to the press casts a pick ray. Tagged
// colliders are tested before machine views, so a carton inside a machine never opens that machine's window.
class PlayerMgr : public app::Singleton<PlayerMgr> {
public:
    engine::Vec3 downPos;   // screen pixels, z 0; the zero vector until the first press
    engine::Vec3 upPos;
    engine::RaycastHit hitInfo;
    engine::Ray ray;
    int mask = 0;   // declared; the pick casts against the default layers

    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();

    void OnPointerDown(app::Payload objs);
    void OnPointerUp(app::Payload objs);

private:
    static void Pick(engine::Transform& node);
    static void CollectExProduct(engine::Transform& node);
    static void OpenMachineWindow(engine::Transform& node);

    app::Subscriptions subs;
};

}  // namespace input

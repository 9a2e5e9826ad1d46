/*
 * Turns pointer messages into taps on the scene. InitMsg registers the two handlers; the press
 * stores downPos, and the release measures its distance from it, casts a ray through the main
 * camera and hands the node it hits to Pick. Pick goes by the node's tag first and otherwise looks
 * for a machine view to open a window for. A release that fails a test on the way ends without an
 * action.
 */
#include "input/PlayerMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/TypeName.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"
#include "windows/EggProcessingWindow.h"
#include "windows/EggWhiteProcessingWindow.h"
#include "windows/EggYolkProcessingWindow.h"

#include <string>

namespace input {

namespace {

engine::Vec3 PointerPosition()
{
    const engine::Vec2 p = engine::Input::MousePosition();
    return {p.x, p.y, 0.0f};
}

// The machine views gain their extra-store collection separately from the pick; until a view has it, a tap
// on its cartons is still taken (no window opens) and the gap is logged.
template <class View>
void CollectFrom(View& view)
{
    // Decided at compile time for each view type, so a view that gains a callable CollectExProduct
    // takes this branch with no change here.
    if constexpr (requires { view.CollectExProduct(); })
        view.CollectExProduct();
    else
        engine::LogWarning("CollectExProduct is not available on " + std::string(engine::BareTypeName<View>()));
}

}  // namespace

void PlayerMgr::Init() { InitMsg(); }

void PlayerMgr::InitMsg()
{
    subs.Add<&PlayerMgr::OnPointerDown>(app::SendType::PointerDown, this);
    subs.Add<&PlayerMgr::OnPointerUp>(app::SendType::PointerUp, this);
}

void PlayerMgr::Clear() { ClearMsg(); }

void PlayerMgr::ClearMsg() { subs.Clear(); }

void PlayerMgr::OnPointerDown(app::Payload) { downPos = PointerPosition(); }

void PlayerMgr::OnPointerUp(app::Payload)
{
    upPos = PointerPosition();
    // A release this far from the press was a drag of the camera, not a tap.
    const float tapLimit = static_cast<float>(engine::Platform().screenWidth) / 20.0f;
    // At a width of 750 the limit is 37.5 pixels: a move of 30 is a tap, one of 40 is not. A move
    // of exactly the limit is no tap either.
    if (!(engine::Distance(downPos, upPos) < tapLimit))
        return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    ray = camera->ScreenPointToRay({upPos.x, upPos.y});
    // Pick dereferences the transform, so a hit without one is dropped like a miss.
    if (!engine::Physics::Raycast(ray, hitInfo) || !hitInfo.transform)
        return;
    Pick(*hitInfo.transform);
}

void PlayerMgr::Pick(engine::Transform& node)
{
    const std::string& tag = node.gameObject->tag;
    if (tag == "CollectExProduct") {
        CollectExProduct(node);
        return;
    }
    if (tag == "EggCollect") {
        ui::WindowMgr::Instance().OpenWindow<windows::EggCollectionWindow>();
        return;
    }
    // Hen roosts, collect arms and chickens are bought through their own buttons and are not picked.
    OpenMachineWindow(node);
}

// The view is searched for from the tapped node up through its parents; a tagged node under none
// of the three views does nothing.
void PlayerMgr::CollectExProduct(engine::Transform& node)
{
    const engine::GameObject& go = *node.gameObject;
    if (auto* processing = go.GetComponentInParent<scene::EggProcessingView>()) {
        CollectFrom(*processing);
        return;
    }
    if (auto* white = go.GetComponentInParent<scene::EggWhiteProductView>()) {
        CollectFrom(*white);
        return;
    }
    if (auto* yolk = go.GetComponentInParent<scene::EggYolkProductView>()) {
        CollectFrom(*yolk);
        return;
    }
}

void PlayerMgr::OpenMachineWindow(engine::Transform& node)
{
    const engine::GameObject& go = *node.gameObject;
    if (auto* processing = go.GetComponentInParent<scene::EggProcessingView>()) {
        // Without a model or a window instance nothing opens, but the tap is still used up, since
        // the return stands outside both tests.
        if (processing->Info)
            if (auto* window = windows::EggProcessingWindow::Instance())
                window->OpenWindow(*processing->Info, processing->psUpgrade);
        return;
    }
    if (auto* white = go.GetComponentInParent<scene::EggWhiteProductView>()) {
        if (white->Info)
            if (auto* window = windows::EggWhiteProcessingWindow::Instance())
                window->OpenWindow(*white->Info, white->psUpgrade);
        return;
    }
    if (auto* yolk = go.GetComponentInParent<scene::EggYolkProductView>()) {
        if (yolk->Info)
            if (auto* window = windows::EggYolkProcessingWindow::Instance())
                window->OpenWindow(*yolk->Info, yolk->psUpgrade);
        return;
    }
}

}  // namespace input

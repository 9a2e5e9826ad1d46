#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"
#include "engine/motion/Tween.h"
#include "scene/CameraHooks.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Camera;
class Transform;
}

namespace input {

// Pan limits: x from `x` to `y`, z from `z` to `w` (world units).
struct Area {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr bool operator==(const Area&) const = default;
};

// Moves the orthographic camera over the factory. Input never moves the camera's node: a drag sets
// `targetPos` in the pan frame (the world turned by 26.499 degrees about the vertical), a pinch zooms one size
// step per frame, and Update glides the camera towards the target. The pan area widens with the open halls and
// with the zoom. During the first tutorial step the player has no control; the camera follows the first egg.
class CameraCtrl : public app::Singleton<CameraCtrl>, public scene::CameraHooks {
public:
    static constexpr float CAMERA_MAX_ORTHSIZE = 16.0f;
    static constexpr float CAMERA_MIN_ORTHSIZE = 4.0f;
    static constexpr float CAMERA_ORTHSIZE_SPEED = 1.0f;
    static constexpr float CAMERA_CHANGE_TIME = 0.25f;
    static constexpr float PAN_FRAME_ANGLE = 26.499f;
    static constexpr float FOLLOW_HEIGHT = 11.3f;
    static constexpr float DRAG_THRESHOLD = 10.0f;   // pixels

    engine::Camera* m_camera = nullptr;
    engine::Vec2 downPos;
    engine::Vec2 inputPos;
    engine::Vec2 upPos;   // declared; not used
    engine::Vec3 defaultPos;
    engine::Vec3 lastPos;   // in the pan frame
    engine::Vec3 targetPos;
    engine::Vec3 velocity;
    float smoothTime = 0.1f;
    Area area{-26.0f, 23.0f, -19.0f, 5.0f};
    Area defaultArea{-26.0f, 23.0f, -19.0f, 5.0f};
    Area MaxArea{-22.8f, 23.0f, -12.0f, 0.0f};
    Area MinArea{-27.0f, 28.0f, -26.0f, 5.0f};
    float defaultOrthsize = 8.5f;
    float maxZ = -12.0f;
    bool inDrag = false;   // set by the pinch; nothing reads it
    bool isDown = false;
    engine::ObjectId target;   // the node followed, held weakly
    engine::Touch lastTouch1;
    engine::Touch lastTouch2;
    engine::Vec3 targetOffset;

    // Takes the main camera, its size and position as the defaults, registers the pointer handlers and
    // installs itself as the factory view's camera.
    void Init();
    void Update();
    void InitMsg();
    void ClearMsg();
    void Clear();

    void OnPointerDown(app::Payload objs);
    void OnDrag(app::Payload objs);
    void OnPointerUp(app::Payload objs);

    bool CanCtrl() const;
    void ChangeOrthSize(bool add);
    void ScaleViewMobile();
    // The desktop's mouse wheel: each notch moves the size the camera glides to by one step (positive
    // notches zoom out), so quick notches add up; the area is refreshed when the glide arrives.
    void ZoomByWheel();
    void RefreshAreaByOrthSize();
    // x inside the pan range; z inside the area with its upper limit falling from `area.w` at the left edge to
    // `maxZ` at the right edge. A point that is not finite is refused (logged): the answer is the current target.
    engine::Vec3 ClampToArea(engine::Vec3 pos) const;
    // The x the camera may take (lowest, highest): the area's, closed in on a screen wider than the reference.
    engine::Vec2 PanRangeX() const { return panRangeX; }

    void RefreshArea(int unlockIndex) override;
    void FollowTarget(engine::Transform& followed, engine::Vec3 startPos) override;
    void EndFollow() override;
    bool IsFollow() const override { return isFollow; }
    // Sets the target so that `world` comes to the middle of the screen, clamped to the pan area; nothing
    // while the tutorial's follow has the camera (or is about to).
    void GlideToCentre(engine::Vec3 world) override;

    // "camera" of the headless state: position, rotation (Euler degrees), orthographic size, following or not.
    void AddState(nlohmann::json& state) const;

    // The camera taken at Init while its object lives; null otherwise.
    engine::Camera* LiveCamera() const;
    engine::Transform* Target() const;

private:
    void GlideTowardsTarget();

    void RefreshAreaAndClampTarget();
    // How much further to each side than the reference screen's view the view reaches (world units); 0 on a
    // screen as narrow as the reference or narrower, whose view keeps the reference width.
    float ExtraHalfWidth() const;
    void NarrowAreaForWideScreen();   // sets panRangeX from the area

    engine::ObjectId cameraObject;
    bool isFollow = false;
    app::Subscriptions subs;
    engine::Tween wheelZoom;
    float areaNarrowedBy = 0.0f;   // ExtraHalfWidth() when the area was last computed
    engine::Vec2 panRangeX{area.x, area.y};
    float wheelTargetSize = 0.0f;   // where the wheel's glide goes while `wheelZoom` runs
};

}  // namespace input

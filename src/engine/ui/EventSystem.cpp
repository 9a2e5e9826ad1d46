/*
 * Finds what lies under a screen point and turns a press and its release into a button click.
 * Every raycast goes through VisitHits, which runs backwards through the drawing order, projects
 * each candidate's corners to the screen and lets its visitor stop the walk. Enabled systems sit
 * in a per-world registry whose front is the current one. That system's Update records the button
 * at the press and compares it with the button found at the release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine {

namespace {

// A world's enabled event systems, in the order they were enabled: the first one is current.
struct EnabledSystems {
    std::vector<EventSystem*> systems;
};

// Twice the signed area of the triangle a, b, p: positive when p is to the left of the line from a
// to b with y pointing up, zero when it is on the line. Depth is ignored.
float Cross2(Vec3 a, Vec3 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside a convex quad given in either winding; a quad of no area holds nothing.
bool InsideQuad(const std::array<Vec3, 4>& q, Vec2 p)
{
    // Adds the two triangles on either side of the diagonal from corner 0 to corner 2. The sign of
    // the sum tells the winding; a 10 x 10 square gives 200 or -200.
    const float area = Cross2(q[0], q[1], Vec2{q[2].x, q[2].y}) + Cross2(q[0], q[2], Vec2{q[3].x, q[3].y});
    if (area == 0.0f)
        return false;
    for (size_t i = 0; i < q.size(); ++i) {
        const float side = Cross2(q[i], q[(i + 1) % q.size()], p);
        // A point is out once it falls on the other side of an edge from the interior. A side of
        // exactly zero passes, so the border belongs to the quad.
        if ((area > 0.0f && side < 0.0f) || (area < 0.0f && side > 0.0f))
            return false;
    }
    return true;
}

bool InFront(const std::array<Vec3, 4>& screen)
{
    // One corner with z of zero or more is enough, so a quad is dropped only when all four are
    // negative.
    return std::any_of(screen.begin(), screen.end(), [](const Vec3& c) { return c.z >= 0.0f; });
}

Rect BoundsOf(const std::array<Vec3, 4>& q)
{
    float minX = q[0].x, maxX = minX, minY = q[0].y, maxY = minY;
    for (const Vec3& c : q) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The bounds grown about their centre to at least `minimum` pixels in each direction.
Rect Widened(const Rect& r, float minimum)
{
    Rect w = r;
    // A width of 20 with a minimum of 44 moves x left by 12 and sets the width to 44, which adds
    // 12 on each side.
    if (w.width < minimum) {
        w.x -= (minimum - w.width) * 0.5f;
        w.width = minimum;
    }
    if (w.height < minimum) {
        w.y -= (minimum - w.height) * 0.5f;
        w.height = minimum;
    }
    return w;
}

// The current event system's minimum target in pixels; 0 when there is none.
float MinimumTargetPixels()
{
    const EventSystem* system = EventSystem::Current();
    // 44 points at a pixel ratio of 2 make 88 pixels.
    return system ? system->minimumTargetPoints * Platform().pixelRatio : 0.0f;
}

bool IsButtonGraphic(const Graphic& graphic)
{
    // Looks on the graphic's own object and not above it, so a label under a button is not widened
    // although a hit on it still leads to that button.
    const Button* button = graphic.gameObject->GetComponent<Button>();
    return button && button->IsActiveAndEnabled();
}

bool Hits(const Graphic& graphic, const std::array<Vec3, 4>& screen, Vec2 point, float minimumPixels)
{
    if (InsideQuad(screen, point))
        return true;
    if (minimumPixels <= 0.0f)
        return false;
    // The cheap tests first: most graphics are large enough, or nowhere near.
    const Rect bounds = BoundsOf(screen);
    // With both sides at the minimum or more, widening would change nothing, and the exact test
    // has already failed.
    if (bounds.width >= minimumPixels && bounds.height >= minimumPixels)
        return false;
    return Widened(bounds, minimumPixels).Contains(point) && IsButtonGraphic(graphic);
}

// The canvases and graphics of one hit test, kept so that the pointer checks of every frame allocate nothing.
// A visit that hit-tests again (none does yet) gets buffers of its own.
struct HitBuffers {
    std::vector<Canvas*> canvases;
    std::vector<UiGraphic> graphics;
    bool inUse = false;
};

class BorrowedHitBuffers {
public:
    // The flag is read before it is set: the outermost user gets the shared buffers, and one
    // nested inside it falls back to `own`. The destructor clears the flag, so an early return
    // from VisitHits gives the buffers back as well.
    BorrowedHitBuffers() : buffers(shared.inUse ? own : shared) { buffers.inUse = true; }
    ~BorrowedHitBuffers() { buffers.inUse = false; }
    BorrowedHitBuffers(const BorrowedHitBuffers&) = delete;
    BorrowedHitBuffers& operator=(const BorrowedHitBuffers&) = delete;
    HitBuffers& operator*() { return buffers; }

private:
    static inline HitBuffers shared;
    HitBuffers own;
    HitBuffers& buffers;
};

// The camera a canvas's world-space graphics are hit through: its raycaster's event camera, else the main one.
const Camera* EventCameraOf(const Canvas& canvas)
{
    if (canvas.renderMode == RenderMode::ScreenSpace)
        return nullptr;
    // An enabled raycaster's answer is final, whatever it returns; the main camera is used when
    // there is no such raycaster.
    if (auto* raycaster = canvas.gameObject->GetComponent<GraphicRaycaster>(); raycaster && raycaster->IsActiveAndEnabled())
        return raycaster->EventCamera();
    return Camera::Main();
}

// Calls `visit` for each raycast target under `point`, top-most first, until it returns false; with `only`,
// for the targets of that canvas alone.
template <class Visit>
void VisitHits(Vec2 point, Visit visit, const Canvas* only = nullptr)
{
    BorrowedHitBuffers borrowed;
    std::vector<Canvas*>& canvases = (*borrowed).canvases;
    std::vector<UiGraphic>& graphics = (*borrowed).graphics;
    Canvas::DrawOrder(canvases);
    const float minimumPixels = MinimumTargetPixels();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (only && *canvas != only)
            continue;
        // CollectGraphics appends, so without this the graphics of the canvas before would be
        // tested again under this one.
        graphics.clear();
        (*canvas)->CollectGraphics(graphics);
        const Camera* camera = EventCameraOf(**canvas);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            // A graphic skipped here does not end the walk, so whatever lies beneath it can still
            // be hit.
            if (!g->graphic->raycastTarget || !g->blocksRaycasts)
                continue;
            const auto screen = ScreenCorners(**canvas, g->frame.Corners(), camera);
            if (!screen || !InFront(*screen) || !Hits(*g->graphic, *screen, point, minimumPixels))
                continue;
            if (!visit(RaycastResult{g->graphic->gameObject, g->graphic, *canvas}))
                return;
        }
    }
}

// Climbs from the hit object, so pressing a child graphic reaches the button above it.
// Interactability is not asked here: a non-interactable button still takes the press, and
// Button::Click then does nothing.
Button* ClickHandlerOf(GameObject& hit)
{
    for (const Transform* t = &hit.transform; t; t = t->Parent())
        for (const auto& c : t->gameObject->Components())
            if (auto* button = dynamic_cast<Button*>(c.get()); button && button->IsActiveAndEnabled())
                return button;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current()
{
    const World* world = World::CurrentOrNull();
    if (!world)
        return nullptr;
    const auto& systems = world->Registry<EnabledSystems>().systems;
    return systems.empty() ? nullptr : systems.front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint)
{
    std::vector<RaycastResult> results;
    VisitHits(screenPoint, [&](const RaycastResult& r) {
        results.push_back(r);
        return true;
    });
    return results;
}

std::vector<RaycastResult> EventSystem::RaycastCanvas(const Canvas& canvas, Vec2 screenPoint)
{
    std::vector<RaycastResult> results;
    VisitHits(
        screenPoint,
        [&](const RaycastResult& r) {
            results.push_back(r);
            return true;
        },
        &canvas);
    return results;
}

bool EventSystem::IsPointerOverGameObject(Vec2 screenPoint)
{
    bool hit = false;
    VisitHits(screenPoint, [&](const RaycastResult&) {
        hit = true;
        return false;
    });
    return hit;
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(Input::MousePosition()); }

Button* EventSystem::ButtonAt(Vec2 screenPoint)
{
    Button* button = nullptr;
    VisitHits(screenPoint, [&](const RaycastResult& r) {
        button = ClickHandlerOf(*r.gameObject);
        // Stops at the first hit even when it leads to no button, so a plain raycast target on top
        // covers the buttons behind it.
        return false;
    });
    return button;
}

Button* EventSystem::PressedButton() const
{
    // The object is looked up by id first, and the stored button pointer is followed only after it
    // turns up among that object's components.
    const GameObject* object = GetWorld().Resolve(pressedObject);
    if (!object)
        return nullptr;
    // Compared by address before use: a destroyed button may already be freed.
    for (const auto& c : object->Components())
        if (c.get() == pressedButton)
            return c->IsDestroyed() ? nullptr : pressedButton;
    return nullptr;
}

Rect EventSystem::HitRect(const Graphic& graphic)
{
    const Canvas* canvas = RootCanvasOf(graphic.transform());
    const auto frame = UiFrameOf(graphic.transform());
    if (!canvas || !frame)
        return {};
    const auto screen = ScreenCorners(*canvas, frame->Corners());
    if (!screen || !InFront(*screen))
        return {};
    const Rect bounds = BoundsOf(*screen);
    const float minimumPixels = MinimumTargetPixels();
    // Widening applies under the same conditions as in Hits: a minimum above zero and an enabled
    // Button on the graphic's own object.
    return minimumPixels > 0.0f && IsButtonGraphic(graphic) ? Widened(bounds, minimumPixels) : bounds;
}

void EventSystem::OnEnable() { GetWorld().Registry<EnabledSystems>().systems.push_back(this); }

void EventSystem::LoadFields(const nlohmann::json& fields)
{
    ReadFloat(fields, "minimumTargetPoints", minimumTargetPoints);
    // A negative value becomes 0, which turns the widening off.
    minimumTargetPoints = std::max(0.0f, minimumTargetPoints);
}

void EventSystem::OnDisable()
{
    std::erase(GetWorld().Registry<EnabledSystems>().systems, this);
    // Forgets a press in progress, so a release after enabling again clicks nothing.
    pressedObject = {};
    pressedButton = nullptr;
}

void EventSystem::Update()
{
    // Other enabled systems stay idle; otherwise one release could click a button once per system.
    if (Current() != this)
        return;
    if (Input::GetMouseButtonDown(0)) {
        pressedButton = ButtonAt(Input::MousePosition());
        // A press on no button stores an empty id, which also replaces whatever an earlier press
        // left behind.
        pressedObject = pressedButton ? pressedButton->gameObject->Id() : ObjectId{};
    }
    // Tested separately from the press, so a press and release reported in the same frame still
    // make a click.
    if (Input::GetMouseButtonUp(0)) {
        Button* pressed = PressedButton();
        // The press is cleared before the click, because the actions may run any code, including
        // code that disables or destroys this component. For the same reason no member is touched
        // after Click.
        pressedObject = {};
        pressedButton = nullptr;
        // Hit-tests again where the pointer is now: sliding off the button before letting go
        // cancels the click, and sliding back onto it restores it.
        if (pressed && ButtonAt(Input::MousePosition()) == pressed)
            pressed->Click();
    }
}

}  // namespace engine

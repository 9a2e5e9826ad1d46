#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {

// A world's enabled event systems, in the order they were enabled: the first one is current.
struct EnabledSystems {
    std::vector<EventSystem*> systems;
};

float Cross2(Vec3 a, Vec3 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside a convex quad given in either winding; a quad of no area holds nothing.
bool InsideQuad(const std::array<Vec3, 4>& q, Vec2 p)
{
    const float area = Cross2(q[0], q[1], Vec2{q[2].x, q[2].y}) + Cross2(q[0], q[2], Vec2{q[3].x, q[3].y});
    if (area == 0.0f)
        return false;
    for (size_t i = 0; i < q.size(); ++i) {
        const float side = Cross2(q[i], q[(i + 1) % q.size()], p);
        if ((area > 0.0f && side < 0.0f) || (area < 0.0f && side > 0.0f))
            return false;
    }
    return true;
}

bool InFront(const std::array<Vec3, 4>& screen)
{
    return std::any_of(screen.begin(), screen.end(), [](const Vec3& c) { return c.z >= 0.0f; });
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

// Calls `visit` for each raycast target under `point`, top-most first, until it returns false.
template <class Visit>
void VisitHits(Vec2 point, Visit visit)
{
    BorrowedHitBuffers borrowed;
    std::vector<Canvas*>& canvases = (*borrowed).canvases;
    std::vector<UiGraphic>& graphics = (*borrowed).graphics;
    Canvas::DrawOrder(canvases);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        graphics.clear();
        (*canvas)->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!g->graphic->raycastTarget || !g->blocksRaycasts)
                continue;
            const auto screen = ScreenCorners(**canvas, g->frame.Corners());
            if (!screen || !InFront(*screen) || !InsideQuad(*screen, point))
                continue;
            if (!visit(RaycastResult{g->graphic->gameObject, g->graphic, *canvas}))
                return;
        }
    }
}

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
        return false;
    });
    return button;
}

Button* EventSystem::PressedButton() const
{
    const GameObject* object = GetWorld().Resolve(pressedObject);
    if (!object)
        return nullptr;
    // Compared by address before use: a destroyed button may already be freed.
    for (const auto& c : object->Components())
        if (c.get() == pressedButton)
            return c->IsDestroyed() ? nullptr : pressedButton;
    return nullptr;
}

void EventSystem::OnEnable() { GetWorld().Registry<EnabledSystems>().systems.push_back(this); }

void EventSystem::OnDisable()
{
    std::erase(GetWorld().Registry<EnabledSystems>().systems, this);
    pressedObject = {};
    pressedButton = nullptr;
}

void EventSystem::Update()
{
    if (Current() != this)
        return;
    if (Input::GetMouseButtonDown(0)) {
        pressedButton = ButtonAt(Input::MousePosition());
        pressedObject = pressedButton ? pressedButton->gameObject->Id() : ObjectId{};
    }
    if (Input::GetMouseButtonUp(0)) {
        Button* pressed = PressedButton();
        pressedObject = {};
        pressedButton = nullptr;
        if (pressed && ButtonAt(Input::MousePosition()) == pressed)
            pressed->Click();
    }
}

}  // namespace engine

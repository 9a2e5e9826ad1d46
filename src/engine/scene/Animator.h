#pragma once

#include "engine/core/Component.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimatorController.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class MeshShape;
class Transform;

// An animation controller on a node: it moves between the states of its AnimatorController when game code
// fires triggers, and every frame while it is enabled on an active object it poses the node and its
// descendants from the current state's clip. A node that some state animates and the current state does
// not is held at its rest pose (the pose it had when the animator first bound its clips), so a state
// never inherits another's leftovers; a disabled animator leaves every node at rest. Posing allocates
// nothing, and a node is only written when its value changes. In a world with a Visibility system, an
// animator over solids poses only while the camera sees them (its time and states run on regardless), as
// nothing else looks at a pose: what is off screen costs only its clock.
// Posing on demand (SetPoseOnDemand, for runs that draw no frames): an animator over solids then leaves the
// transforms of the parts below its own node for later (Transform::PoseLater), and the world poses them
// when a world value of one of them, or of anything below, is first read: by the camera's look, the
// renderer, picking, screen bounds or anything else, none of which has to ask. What game code may touch
// (the animator's own node, whether a node is active) and colours are still posed in Update, so the game
// plays exactly as when every frame is drawn; the parts below are the animator's alone, and their pose is a
// function of the state's time, so posing them late writes what posing every frame would have left there.
// From a template, a controller asset: {"type": "Animator", "controller": "Anim/Chicken", "speed": 1}, or
// inline states (a state may name a "clip" asset):
//   {"type":"Animator","defaultState":"Idle","states":[{"name":"Idle","length":1,"loop":true},
//    {"name":"Catch","length":0.4167,"next":"Idle"}],"transitions":[{"trigger":"Catch","to":"Catch"}]}
class Animator : public Component {
public:
    using State = AnimatorController::State;

    float speed = 1.0f;

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Back to the default state at its start with no pending trigger; the nodes return to rest at once.
    void Rebind();
    void Play(std::string_view state);
    // Poses the current state at its current time now, as the next frame would before its clock moves: an
    // animator switched on mid-frame shows its first pose in that frame's picture, not its rest pose.
    void PoseNow();

    const std::string& CurrentState() const;
    float NormalizedTime() const;   // 0..1 through the current clip (wraps for looping clips)
    const std::string& LastTrigger() const { return lastTrigger; }
    int TriggerCount(std::string_view trigger) const;   // how often a trigger fired since the last Rebind
    float ClipLength(std::string_view state) const;     // the state's clip length in seconds; 0 for an unknown state
    // The nodes and properties this animator poses (0 until its first frame binds them).
    int BoundCount() const { return static_cast<int>(bindings.size()); }

    // Every animator of `world`, in creation order (for the headless state).
    static const std::vector<Animator*>& All(const World& world);
    // Whether animators over solids leave their parts' poses until something looks (off by default, for
    // every world). Switching it off poses what the current world left.
    static void SetPoseOnDemand(bool onDemand);
    static bool PoseOnDemand();
    // Poses every part of `world` left for later, in the order the animators ran; cheap when there is none.
    // The world runs it before a world value of such a part is read (World::PoseLate): no reader asks.
    static void PosePending(World& world);

    const AnimatorController& Controller() const { return *controller; }
    void SetController(const AnimatorController* shared);
    void AddState(State state);
    void AddTransition(std::string trigger, std::string to);
    void SetDefaultState(std::string state);

    void Update() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;
    void OnJoinWorld() override;
    void OnLeaveWorld() override;

private:
    struct Animators;
    struct Binding {
        Transform* node = nullptr;
        ClipProperty property = ClipProperty::Position;
        MeshShape* shape = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        AnimationClip::Value rest{};       // for rotation, the rest quaternion (x, y, z, w), as the keys are
        AnimationClip::Value idle{};       // the curve value that leaves the node at rest
        AnimationClip::Value written{};    // the value last applied
        bool onDemand = false;             // a part's transform, posed late when posing on demand
    };
    enum class Parts { All, Eager, OnDemand };

    AnimatorController& Own();
    const State* Current() const
    {
        return current < 0 ? nullptr : &controller->states[static_cast<size_t>(current)];
    }
    void Bind();
    int BindingFor(Transform& node, ClipProperty property);
    void Evaluate(Parts parts = Parts::All);
    // A still state, or a one-shot clip held at its end: the pose is the same from now on. Inline, as Update
    // asks every frame.
    bool WillPoseTheSame() const
    {
        const State* s = Current();
        return !s || !s->clip || (!s->loop && stateTime >= s->length);
    }
    // Inline: most frames find the parts marked and the animator queued since the last read of them.
    void LeavePoseForLater()
    {
        if (!stale || !queued)
            MarkPartsForLater();
    }
    void MarkPartsForLater();
    void Apply(Binding& binding, const AnimationClip::Value& value);
    void RestoreRest();

    AnimatorController own;
    const AnimatorController* controller = &own;
    int current = -1;
    float stateTime = 0.0f;
    std::string lastTrigger;
    std::vector<std::pair<std::string, int>> triggerCounts;   // in the order first fired
    bool bound = false;
    bool overSolids = false;   // a MeshShape on or below the node: the camera can tell whether it is seen
    bool settled = false;      // the pose cannot change until the state does
    bool anyEager = false;     // a binding that is posed in Update even when posing on demand
    bool anyOnDemand = false;  // a binding that may be left for PosePending
    bool queued = false;       // in the list of animators with parts left for later
    bool stale = false;        // its on-demand parts lag behind its state's time (and are marked PoseLater)
    std::vector<Binding> bindings;
    // For state s and binding b, the curve at [s * bindings + b], or null where that state holds b at rest.
    std::vector<const AnimationClip::Curve*> stateCurves;
};

}  // namespace engine

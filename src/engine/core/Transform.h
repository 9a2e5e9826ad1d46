#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in the tree.
// Children keep their order (sibling index). World values are computed on demand and cached: changing a
// node marks it and its subtree dirty, so nothing is walked for objects that do not move.
// A node may also be posed late (PoseLater): whatever poses it has left its local values for later, and the
// first read of a world value of the node or of anything below it has the world pose it first
// (World::PoseLate). Every reader of world values gets the pose of now without asking for it.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    Transform* Parent() const { return parent; }
    // Keeps the world position, rotation and scale when `worldPositionStays`, else the local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;   // true for the node itself too
    Transform* Root();

    // A descendant by slash path ("a/b/c"), relative to this node; null when any step is missing.
    // A segment "#N" names the N-th child (from 0).
    Transform* Find(std::string_view path);

    Vec3 LocalPosition() const { return localPosition; }
    // Inline, as is SetPosition: tweens move thousands of nodes a frame through them, and moving a root node
    // takes no more than this.
    void SetLocalPosition(Vec3 p)
    {
        localPosition = p;
        offsetTurn = 0;
        MarkDirty();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s);

    // The world values are inline for the common case, a node that has not moved since it was last read:
    // tweens, the camera's look and the renderer read them for every moving node, every frame.
    Vec3 Position() const
    {
        UpdateWorld();
        return worldPosition;
    }
    void SetPosition(Vec3 p) { SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p); }
    Quat Rotation() const
    {
        UpdateWorld();
        return worldRotation;
    }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    Vec3 LossyScale() const
    {
        UpdateWorld();
        return worldScale;
    }

    Vec3 Forward() const { return Rotation().Rotate(Vec3::Forward()); }
    Vec3 Up() const { return Rotation().Rotate(Vec3::Up()); }
    Vec3 Right() const { return Rotation().Rotate(Vec3::Right()); }

    Vec3 TransformPoint(Vec3 local) const
    {
        UpdateWorld();
        if (plain)
            return worldPosition + local;
        return worldPosition + worldRotation.Rotate(Scale(worldScale, local));
    }
    Vec3 InverseTransformPoint(Vec3 world) const
    {
        UpdateWorld();
        if (plain)
            return world - worldPosition;
        return InverseTransformTurned(world);
    }

    // Bumped at every change of this node or an ancestor; renderers compare it to skip unchanged nodes.
    unsigned Version() const { return version; }

    // The local values of this node lag behind its pose until the world poses what was left for later, which
    // it does before any world value here or below is read. Local values read meanwhile are the last posed:
    // they belong to whatever poses the node late (an animator's parts).
    void PoseLater()
    {
        poseLate = true;
        MarkDirty();
    }

private:
    friend class GameObject;
    friend class World;

    // A node already dirty has a dirty subtree, whose versions moved when it became dirty: only its own
    // version moves then.
    void MarkDirty()
    {
        ++version;
        if (!dirty)
            MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const
    {
        if (dirty)
            ComputeWorld();
    }
    // Poses what was left for later, then works out the world values from the parent's (brought up to date
    // first) and the local ones.
    void ComputeWorld() const;
    // Keeps the world rotation and scale, and moves `turn` when a bit of them changes.
    void SetWorldTurn(Quat rotation, Vec3 scale) const;
    // InverseTransformPoint of a node that is turned or scaled.
    Vec3 InverseTransformTurned(Vec3 world) const;
    // Up to date, with no world rotation and a world scale of one: points move in and out by a translation.
    bool IsPlain() const
    {
        UpdateWorld();
        return plain;
    }
    void DetachFromParent();

    // What moving a node reads and writes comes first, side by side.
    Transform* parent = nullptr;
    Vec3 localPosition;
    unsigned version = 0;
    mutable bool dirty = true;
    mutable bool poseLate = false;   // implies dirty: a node's world values are read only through UpdateWorld
    mutable std::uint64_t offsetTurn = 0;   // the parent's turn for turnedOffset; 0: none kept (a local value
                                            // or the parent changed)
    std::vector<Transform*> children;

    Quat localRotation;
    Vec3 localScale = Vec3::One();
    // The Euler angles last set, returned as they were given so 90 stays 90 and not 89.99999.
    Vec3 localEulerHint;
    bool eulerHintValid = true;

    mutable Vec3 worldPosition;
    mutable Quat worldRotation;
    mutable Vec3 worldScale = Vec3::One();
    mutable bool plain = true;
    // Below a turned or scaled parent: the turned part of the world position (the parent's rotation of its
    // scale times the local position) and the parent's turn it was worked out with. While neither that turn
    // nor a local value here changes, a parent that only moved moves this node by the same offset, and the
    // world rotation and scale stay what they are: the same bits as working them out again, for less.
    mutable Vec3 turnedOffset;            // its key, offsetTurn, sits with the fields moving a node writes
    mutable std::uint64_t turn = 1;         // moves whenever a bit of the world rotation or scale changes
};

}  // namespace engine

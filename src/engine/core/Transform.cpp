/*
 * Edits the transform tree, looks nodes up by path and works out world poses lazily. Setters store
 * local values, drop the kept offset and mark the subtree dirty; the next world read of a dirty
 * node enters ComputeWorld, which first brings the parent up to date, and so on up the tree. A
 * node's turn counter tells its children whether their kept offset still holds.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = parent ? parent->children : gameObject->GetWorld().RootTransforms();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = parent ? parent->children : gameObject->GetWorld().roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Clamped after the erase, so the size no longer counts this node: with three siblings
    // SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    const auto& siblings = parent ? parent->children : gameObject->GetWorld().RootTransforms();
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

// Leaves the node in no list and its cached world values untouched; a caller that keeps the node
// must list it again and mark it dirty, as SetParent does.
void Transform::DetachFromParent()
{
    auto& siblings = parent ? parent->children : gameObject->GetWorld().roots;
    std::erase(siblings, this);
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // IsChildOf counts the node itself, so this refuses both the node and its descendants as
    // parent; either would close a loop that Root never leaves.
    if (newParent == parent || (newParent && newParent->IsChildOf(*this)))
        return;
    // Read before the parent changes, since afterwards they would be worked out from the new one.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const Vec3 scale = LossyScale();

    DetachFromParent();
    parent = newParent;
    (parent ? parent->children : gameObject->GetWorld().roots).push_back(this);

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // Needed even when no setter ran: turn counters are kept per node, so the new parent's could
    // equal the old one's and make a stale offset look current.
    offsetTurn = 0;
    MarkDirty();
    gameObject->OnParentChanged();
}

Transform* Transform::Find(std::string_view path)
{
    Transform* node = this;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty())
            continue;
        Transform* next = nullptr;
        if (segment.size() > 1 && segment[0] == '#') {
            int index = -1;
            const auto [ptr, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
            // The number must fill the segment: "#2" is the third child, "#2x" matches nothing,
            // and GetChild gives null for an index out of range.
            if (ec == std::errc() && ptr == segment.data() + segment.size())
                next = node->GetChild(index);
        } else {
            for (Transform* child : node->children)
                if (child->gameObject->name == segment) {
                    next = child;
                    break;
                }
        }
        node = next;
    }
    return node;
}

void Transform::MarkSubtreeDirty()
{
    dirty = true;
    for (Transform* child : children)
        child->MarkDirty();
}

namespace {

// Compared by bit pattern, which is cheaper and the same as comparing the floats: x == 0.0f holds for +0 and
// -0 (every bit but the sign clear), and x == 1.0f for one pattern only. A NaN equals neither.
constexpr std::uint32_t ONE_BITS = 0x3f800000u;

// std::memcpy rather than std::bit_cast, which the browser build's library lacks.
std::uint32_t Bits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

bool IsUnturned(Quat q)
{
    // The shift drops all three sign bits at once. A w of -1 is the same rotation but counts as
    // turned, which only costs the longer path.
    return ((Bits(q.x) | Bits(q.y) | Bits(q.z)) << 1) == 0 && Bits(q.w) == ONE_BITS;
}

bool IsUnscaled(Vec3 s)
{
    return Bits(s.x) == ONE_BITS && Bits(s.y) == ONE_BITS && Bits(s.z) == ONE_BITS;
}

}  // namespace

void Transform::ComputeWorld() const
{
    // Posing first: it may change this node's local values or an ancestor's (whose own UpdateWorld, below,
    // comes after it in any case).
    if (poseLate) {
        // Cleared first, so a world read of this node during the posing does not call PoseLate
        // again.
        poseLate = false;
        gameObject->GetWorld().PoseLate();
    }
    if (parent && !parent->IsPlain()) {
        if (offsetTurn != parent->turn) {
            SetWorldTurn(parent->worldRotation * localRotation, Scale(parent->worldScale, localScale));
            turnedOffset = parent->worldRotation.Rotate(Scale(parent->worldScale, localPosition));
            offsetTurn = parent->turn;
        }
        // With an unturned parent at x 10, scale 2 and local x 1, the offset is 2 and the world x
        // 12; when the parent moves to 15, only this sum is redone, giving 17.
        worldPosition = parent->worldPosition + turnedOffset;
    } else {
        // Below an unturned, unscaled parent (the factory's root, say) the world pose is the local one, moved.
        SetWorldTurn(localRotation, localScale);
        offsetTurn = 0;
        worldPosition = parent ? parent->worldPosition + localPosition : localPosition;
    }
    dirty = false;
}

void Transform::SetWorldTurn(Quat rotation, Vec3 scale) const
{
    if (SameBits(rotation, worldRotation) && SameBits(scale, worldScale))
        return;
    worldRotation = rotation;
    worldScale = scale;
    plain = IsUnturned(rotation) && IsUnscaled(scale);
    ++turn;
}

void Transform::SetLocalRotation(Quat q)
{
    localRotation = q;
    offsetTurn = 0;
    eulerHintValid = false;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return eulerHintValid ? localEulerHint : localRotation.ToEuler(); }

void Transform::SetLocalEulerAngles(Vec3 degrees)
{
    // Written directly because SetLocalRotation would drop the hint; 370 degrees thus reads back
    // as 370.
    localRotation = Quat::FromEuler(degrees);
    offsetTurn = 0;
    localEulerHint = degrees;
    eulerHintValid = true;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s)
{
    localScale = s;
    offsetTurn = 0;
    MarkDirty();
}

void Transform::SetRotation(Quat q) { SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q); }

Vec3 Transform::InverseTransformTurned(Vec3 world) const
{
    // Undoes TransformPoint in reverse: translation, rotation, then scale. It reads the cached
    // values as they are, so the caller must have run UpdateWorld.
    const Vec3 v = worldRotation.Inverse().Rotate(world - worldPosition);
    // An axis scaled to zero has no inverse and gives 0, unlike in SetParent, which keeps the
    // undivided value.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, worldScale.x), safeDiv(v.y, worldScale.y), safeDiv(v.z, worldScale.z)};
}

}  // namespace engine

/*
 * Keeps each object's local placement, works out world placement on demand and edits the
 * parent-child tree. Setters store local values and mark the subtree dirty; localToWorldMatrix
 * rebuilds the matrix on the next read. World setters convert into the parent's space and go
 * through the local setters. Rotation is held both as Euler degrees and as a quaternion, and
 * chains turned about z alone add and subtract angles directly.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

KH_REGISTER(Transform) {
    type.Property<Vec3>("position", &Transform::localPosition, &Transform::SetLocalPosition);
    type.Property<Vec3>("rotation", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    type.Property<Vec3>("scale", &Transform::localScale, &Transform::SetLocalScale);
}

void Transform::MarkDirty() {
    if (_worldDirty) return;  // a dirty transform's subtree is dirty already
    _worldDirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkDirty();
}

Vec3 Transform::localEulerAngles() const {
    return {Mathf::Repeat360(_localEuler.x), Mathf::Repeat360(_localEuler.y),
            Mathf::Repeat360(_localEuler.z)};
}

// Degrees are stored as given and wrapped only when read: 370 stays 370 here and comes back from
// localEulerAngles as 10.
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    _localEuler = degrees;
    _localRotation = Quaternion::Euler(degrees);
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = q;
    _localEuler = q.ToEuler();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkDirty();
}

// The recursion cleans the ancestors before this node, so cleaning never leaves a dirty ancestor
// above a clean node; MarkDirty's early return depends on that.
const Mat4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        const Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// True when neither this object nor an ancestor has an x or y Euler angle, so the world rotation
// is a plain sum of z angles.
bool Transform::PureZChain() const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t->_localEuler.x != 0 || t->_localEuler.y != 0) return false;
    return true;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vec3 Transform::eulerAngles() const {
    if (PureZChain()) {  // the 2D case, exact
        float z = 0;
        for (const Transform* t = this; t; t = t->_parent) z += t->_localEuler.z;
        return {0, 0, Mathf::Repeat360(z)};
    }
    return rotation().ToEuler();
}

void Transform::SetEulerAngles(Vec3 world) {
    if (world.x == 0 && world.y == 0 && (!_parent || _parent->PureZChain())) {
        const float parentZ = _parent ? _parent->eulerAngles().z : 0;
        // The difference is stored unwrapped: a world angle of 10 under a parent at 350 stores
        // -340, which reads back as 20.
        SetLocalEulerAngles({0, 0, world.z - parentZ});
        return;
    }
    SetRotation(Quaternion::Euler(world));
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    SetLocalRotation(_parent ? _parent->rotation().Inverse() * worldRotation : worldRotation);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s = Vec3::Scale(s, t->_localScale);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : scene()._roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : scene()._roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    ++scene()._hierarchyVersion;
    // Clamped against the list without this object: with three siblings, the huge index from
    // SetAsLastSibling becomes 2, the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

// Takes the first child with a matching name and does not back up: with two children named Panel,
// only the first is searched for Cell03. Empty segments are skipped, and an empty path returns
// this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->gameObject()->name == segment) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

std::string Transform::path() const {
    std::string p;
    for (const Transform* t = this; t; t = t->_parent) p = "/" + t->gameObject()->name + p;
    return p;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Without this check the parent links would form a loop, and walks up the chain, such as root,
    // would not end.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("cannot make \"" + path() + "\" a child of its own descendant \"" +
                   newParent->path() + "\"");
        return;
    }
    Scene& s = scene();
    // World values are taken before the links change, since each is computed through the old
    // parent.
    const Vec3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vec3 worldEuler = eulerAngles();
    const bool flat = PureZChain();
    const Vec3 worldScale = lossyScale();

    ++s._hierarchyVersion;
    auto& oldList = _parent ? _parent->_children : s._roots;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    _parent = newParent;
    (newParent ? newParent->_children : s._roots).push_back(this);
    _worldDirty = false;  // force MarkDirty to walk the subtree
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPos);
        // If both the old and the new chain turn about z alone, the angle is carried over
        // directly, without a quaternion round trip.
        if (flat && (!newParent || newParent->PureZChain())) SetEulerAngles({0, 0, worldEuler.z});
        else SetRotation(worldRot);
        // Local scale is world scale over the parent's: 2 under a parent at 4 becomes 0.5. A zero
        // parent axis cannot be divided out, so the world value is stored.
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    for (const auto& c : gameObject()->components())
        c->OnTransformParentChanged(worldPositionStays);
    // A root has no parent to hold it inactive, so true is passed for it.
    Lifecycle::Refresh(*gameObject(), !newParent || newParent->gameObject()->activeInHierarchy());
}

}  // namespace engine

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// World placement = parent world x local; the renderer draws the x-y plane, z orders depth.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
    KH_COMPONENT(Transform, Component)

public:
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    // Local Euler angles in degrees, each read back in 0..360.
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const { return localToWorldMatrix().Translation(); }
    void SetPosition(Vec3 worldPosition);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vec3 lossyScale() const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // A descendant by relative path "Panel/Cell03" (inactive ones included), or null.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    // "/Interface/MainMenu"
    std::string path() const;

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    bool PureZChain() const;

    Vec3 _localPosition{0, 0, 0};
    Vec3 _localEuler{0, 0, 0};
    Quaternion _localRotation{};
    Vec3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Mat4 _world;
    mutable bool _worldDirty = true;
};

}  // namespace engine

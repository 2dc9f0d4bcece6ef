#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

// The transform of a SceneObject: local position, rotation and scale under an optional parent, children in order.
// Every object has exactly one, its first component. World values are derived on demand and cached until the node or
// one of its ancestors changes.
//
// Kept at its natural alignment: aligned to a line of memory (and so made by the aligned allocator), the renderer's
// pass over thousands of moved nodes took half as long again, which the physics write-back did not win back.
class SceneNode final : public Component {
 public:
  SceneNode() = default;

  Vec3 localPosition() const { return _localPosition; }
  Quat localRotation() const { return _localRotation; }
  Vec3 localScale() const { return _localScale; }
  Vec3 localEulerAngles() const { return _localRotation.ToEuler(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  // Position, rotation and scale at once, with one invalidation.
  void SetLocal(Vec3 position, Quat rotation, Vec3 scale);

  // Inline for the clean case: the physics write-back, the drift and the renderer ask for these thousands of times per
  // frame, and the call cost more than the read.
  Vec3 position() const {
    return _parent == nullptr ? _localPosition : _parent->localToWorld().TransformPoint(_localPosition);
  }
  Quat rotation() const {
    if (_parent == nullptr) {
      return _localRotation;
    }
    if (_rotationDirty) [[unlikely]] {
      RefreshRotation();
    }
    return _worldRotation;
  }
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  // The world scale, ignoring any shear a rotated parent with uneven scale would add.
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  // By reference: the physics write-back calls it for every moved body each step, and a quaternion handed over in two
  // registers was stored and read back whole, a stall on every call.
  void SetPositionAndRotation(const Vec3& p, const Quat& r);

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  // Turns the node so that its +z points at `target`, its +y as close to `worldUp` as possible.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  // Adds a rotation given in Euler degrees, about the node's own axes.
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(_localRotation * Quat::Euler(eulerDegrees)); }

  const Mat4& localToWorld() const {
    if (_worldDirty) [[unlikely]] {
      UpdateWorld();
    }
    return _localToWorld;
  }
  const Mat4& worldToLocal() const {
    if (_worldDirty || _inverseDirty) [[unlikely]] {
      RefreshInverse();
    }
    return _worldToLocal;
  }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  SceneNode* parent() const { return _parent; }
  const std::vector<SceneNode*>& children() const { return _children; }
  // Read from the line a move reads, where the list is on a line of its own: walks over a hierarchy ask it first.
  bool hasChildren() const { return _hasChildren; }
  int childCount() const { return static_cast<int>(_children.size()); }
  SceneNode* GetChild(int index) const;
  SceneNode* root();
  bool IsChildOf(const SceneNode& ancestor) const;
  // Moves the node under `parent` (none: to the top). With worldPositionStays the node keeps its world position,
  // rotation and scale; without, it keeps its local values.
  void SetParent(SceneNode* parent, bool worldPositionStays = true);
  int siblingIndex() const;

  // Grows whenever the world transform of this node may have changed (also through an ancestor). Colliders and
  // renderers compare it to what they saw last.
  std::uint32_t transformVersion() const { return _version; }
  // For passes over many nodes that read the version of each: asks the memory for it ahead of time.
  // Asks the memory for what a move reads and writes of this node, and what a watcher of its moves reads: the version
  // with the local values, the parent and the world rotation, two lines at most. For passes over thousands of nodes,
  // a few places ahead of the one at hand.
  void PrefetchMoveFields() const {
    __builtin_prefetch(&_version);
    __builtin_prefetch(&_worldRotation);
  }

  std::unique_ptr<Component> MakeEmpty() const override;
  void CopyFieldsFrom(const Component& original) override;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class ObjectStore;
  void Invalidate() {
    ++_version;
    _worldDirty = true;
    _rotationDirty = true;
    if (_hasChildren) {
      InvalidateChildren();
    }
  }
  void InvalidateChildren();
  // A move alone: the world matrices of this node and all below it change, their world rotations do not, so a body
  // that reads a drifting node's rotation every step finds it still worked out.
  void InvalidatePosition() {
    ++_version;
    _worldDirty = true;
    if (_hasChildren) {
      InvalidateChildrenPosition();
    }
  }
  void InvalidateChildrenPosition();
  void DetachChild(SceneNode& child);
  void UpdateWorld() const;
  void RefreshInverse() const;
  void RefreshRotation() const;

  // What a move reads and writes (the version, the marks, the local position and rotation, the parent) takes 48
  // bytes, from 80 to 128: the general heap starts blocks on 16 bytes, and those that start on 0 or 48 bytes past a
  // cache line have them on one line, as many as where they followed the base's fields. Before them the local scale,
  // which the physics reads with the parent, on the same lines for three starts in four, where it had a line of its
  // own; after them the world rotation, which a body reads after a move. Then the matrices, and last the children,
  // which the passes over moved nodes do not read.
  Vec3 _localScale = Vec3::One();
  std::uint32_t _version = 0;
  mutable bool _worldDirty = true;
  mutable bool _rotationDirty = true;
  mutable bool _inverseDirty = true;
  bool _hasChildren = false;  // kept with the marks: a move reads it, not the list
  Vec3 _localPosition;
  Quat _localRotation;
  SceneNode* _parent = nullptr;
  mutable Quat _worldRotation;

  mutable Mat4 _localToWorld = Mat4::Identity();
  mutable Mat4 _worldToLocal = Mat4::Identity();
  std::vector<SceneNode*> _children;
};

}  // namespace Engine

/*
 * Keeps a tree of transforms whose local values are the truth and whose world values are caches.
 * Setters write local values, then mark this node and its whole subtree dirty; readers rebuild a
 * stale matrix, inverse or rotation on demand, pulling on the parent's cache first. World setters
 * convert into the parent's space and end in the same local fields. Parent links and child lists
 * change together in SetParent, which also tells the scene object.
 */
#include "engine/core/SceneNode.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void SceneNode::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  InvalidatePosition();
}

void SceneNode::SetLocalRotation(Quat r) {
  _localRotation = r.Normalized();
  Invalidate();
}

void SceneNode::SetLocalScale(Vec3 s) {
  _localScale = s;
  Invalidate();
}

void SceneNode::SetLocal(Vec3 position, Quat rotation, Vec3 scale) {
  _localPosition = position;
  _localRotation = rotation.Normalized();
  _localScale = scale;
  Invalidate();
}

// Goes down even into children that are already dirty, because each one's version must still grow
// for those that compare it.
void SceneNode::InvalidateChildren() {
  for (SceneNode* child : _children) {
    child->Invalidate();
  }
}

void SceneNode::InvalidateChildrenPosition() {
  for (SceneNode* child : _children) {
    child->InvalidatePosition();
  }
}

void SceneNode::DetachChild(SceneNode& child) {
  std::erase(_children, &child);
  // Must match the list: invalidation reads this flag alone, so a stale false would leave children
  // with old world values.
  _hasChildren = !_children.empty();
}

void SceneNode::UpdateWorld() const {
  if (!_worldDirty) {
    return;
  }
  const Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
  // The parent's accessor refreshes its own matrix first, so a chain of dirty ancestors is rebuilt
  // from the top down.
  _localToWorld = _parent != nullptr ? _parent->localToWorld() * local : local;
  _worldDirty = false;
  _inverseDirty = true;
}

void SceneNode::RefreshInverse() const {
  // Comes before the test below, since rebuilding the matrix is what marks the inverse stale.
  UpdateWorld();
  if (_inverseDirty) {
    // Kept: every child placed by world values asks for it, and a group's children often move in the same step.
    _worldToLocal = _localToWorld.Inverse();
    _inverseDirty = false;
  }
}

// Needs a parent; rotation() answers for a root before getting here.
void SceneNode::RefreshRotation() const {
  // Apart from the matrix: a renderer reads only the matrix of a moved node, a body only its rotation.
  _worldRotation = (_parent->rotation() * _localRotation).Normalized();
  _rotationDirty = false;
}

Vec3 SceneNode::lossyScale() const {
  if (_parent == nullptr) {
    return _localScale;
  }
  // Multiplied per axis up the chain and not cached: local (1, 2, 1) under a parent of (2, 2, 2)
  // gives (2, 4, 2).
  return Vec3::Scale(_parent->lossyScale(), _localScale);
}

void SceneNode::SetPosition(Vec3 p) {
  SetLocalPosition(_parent == nullptr ? p : _parent->InverseTransformPoint(p));
}

void SceneNode::SetRotation(Quat r) {
  // Takes the parent's turn off the left: a world turn of 120 degrees about y under a parent
  // turned 90 becomes a local 30.
  SetLocalRotation(_parent == nullptr ? r : _parent->rotation().Inverse() * r);
}

void SceneNode::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  if (_parent == nullptr) {
    _localPosition = p;
    _localRotation = r.Normalized();
  } else {
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = (_parent->rotation().Inverse() * r).Normalized();
  }
  Invalidate();
}

void SceneNode::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 direction = target - position();
  // A squared length, so the limit is a distance of about 0.000001.
  if (direction.SqrLength() < 1e-12f) {
    return;  // looking at itself has no direction: keep the rotation
  }
  SetRotation(Quat::LookRotation(direction, worldUp));
}

SceneNode* SceneNode::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw Error("Child index " + std::to_string(index) + " out of range for '" + name() + "'");
  }
  return _children[static_cast<std::size_t>(index)];
}

SceneNode* SceneNode::root() {
  SceneNode* n = this;
  while (n->_parent != nullptr) {
    n = n->_parent;
  }
  return n;
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
  for (const SceneNode* n = this; n != nullptr; n = n->_parent) {
    if (n == &ancestor) {
      return true;
    }
  }
  return false;
}

int SceneNode::siblingIndex() const {
  if (_parent == nullptr) {
    return 0;
  }
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneNode::SetParent(SceneNode* parent, bool worldPositionStays) {
  if (parent == _parent) {
    return;
  }
  // IsChildOf counts the node itself, so this also refuses a node as its own parent. Both checks
  // run before anything changes.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    throw Error("Cannot put '" + name() + "' under its own descendant '" + parent->name() + "'");
  }
  if (parent != nullptr && parent->sceneObject().runtime() != sceneObject().runtime()) {
    throw Error("Cannot put '" + name() + "' under '" + parent->name() + "': they belong to different scenes");
  }
  // World values are read while the old parent is still linked; after the switch they would come
  // from the new one.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  const bool wasActive = sceneObject().activeInHierarchy();
  sceneObject().Reparenting(_parent, parent);
  if (_parent != nullptr) {
    _parent->DetachChild(*this);
  }
  _parent = parent;
  if (_parent != nullptr) {
    _parent->_children.push_back(this);
    _parent->_hasChildren = true;
  }

  if (worldPositionStays) {
    if (_parent == nullptr) {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    } else {
      _localPosition = _parent->InverseTransformPoint(worldPosition);
      _localRotation = (_parent->rotation().Inverse() * worldRotation).Normalized();
      const Vec3 ps = _parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0 instead
      // of a division by zero.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
      _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
  }
  Invalidate();
  // Runs last, because the active state is worked out from the new parent and components are told
  // of the finished move.
  sceneObject().Reparented(wasActive);
}

std::unique_ptr<Component> SceneNode::MakeEmpty() const {
  return std::make_unique<SceneNode>();
}

void SceneNode::CopyFieldsFrom(const Component& original) {
  const auto& n = static_cast<const SceneNode&>(original);
  // The parent and children are not copied, so the copy keeps its own place in the tree.
  SetLocal(n._localPosition, n._localRotation, n._localScale);
}

}  // namespace Engine

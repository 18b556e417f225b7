/*
 * Stores each object's local placement and derives the world matrix from it and the parents on
 * demand. Setters write local values and mark the subtree dirty; localToWorldMatrix rebuilds a
 * dirty matrix when asked. World-space setters convert into the parent's space and end in the
 * local ones. AttachChild and DetachChild change only the links between transforms, while
 * SetParent goes through World::Reparent, which also keeps the root list and activation in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb {

void Transform::MarkDirty() {
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized so that rounding errors do not build up over repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale acts first, then rotation, then translation: with scale 2, 90 degrees about z and
        // position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                        glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
        // Asking the parent first cleans the whole chain above, so a clean transform never sits
        // below a dirty one. The early return in MarkDirty relies on this.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ ? Vector3(localToWorldMatrix()[3]) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A Self delta is turned by the rotation but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& e, Space space) {
    Quaternion r = Euler(e);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// The index counts the siblings without this one: for children A, B, C, index 2 on A first leaves
// B, C and then gives B, C, A. An index out of range puts it last; a root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    Transform* p = parent_;
    p->DetachChild(this);
    p->AttachChild(this, index);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject_->name != head) continue;
        if (slash == std::string::npos) return c;
        // If the rest of the path is not under this child, the search goes on to later siblings of
        // the same name.
        if (Transform* hit = c->Find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::AttachChild(Transform* child, int index) {
    if (index < 0 || index > childCount())
        children_.push_back(child);
    else
        children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->MarkDirty();
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
    child->MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before the move, because all three depend on the old parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    gameObject_->world().Reparent(gameObject_, newParent ? newParent->gameObject_ : nullptr);
    if (!worldPositionStays) return;
    SetRotation(rot);
    SetPosition(pos);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
    // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. Under a parent
    // scale of about zero the world value is kept undivided.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
}

void Transform::DetachChildren() {
    // Copied because each SetParent takes the child out of children_.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids)
        c->SetParent(nullptr, true);
}

}  // namespace wb

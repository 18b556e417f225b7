// Base of everything a scene holds (objects and components), and Ref<T>: a pointer that
// reads as null once its object has been destroyed. Test a Ref (if (ref), ref.Get()) before
// using it: reaching through a null or stale Ref with -> or * is a fault of the caller, and
// WB_ASSERT stops there in Debug and sanitizer builds instead of crashing later.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Assert.h"

namespace wb {

class Object {
public:
    Object();
    // A copy is a new object with a life of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint64_t InstanceId() const { return id_; }
    // Shared with every Ref to this object; expires when the object is freed.
    std::weak_ptr<const bool> Life() const { return life_; }

private:
    std::shared_ptr<bool> life_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Live() const {
        T* p = Get();
        WB_ASSERT(p != nullptr, ptr_ ? "a Ref to a destroyed object was used through -> or *"
                                     : "a null Ref was used through -> or *");
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace wb

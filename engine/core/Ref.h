// Intrusive reference counting: the scene graph owns nodes through Ref<T>; raw pointers never own.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Base of every reference-counted engine object. A new object starts with no owner; the first
// Ref<T> that takes it owns it, and the last one to let go deletes it.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() const noexcept { ++m_refs; }
    void release() const noexcept
    {
        assert(m_refs > 0);
        if (--m_refs == 0)
            delete this;
    }
    [[nodiscard]] int refCount() const noexcept { return m_refs; }

private:
    mutable int m_refs = 0;
};

// Owning smart pointer over a RefCounted object. Can be made from a raw pointer at any time
// (the count lives in the object), so callbacks can keep `this` alive with Ref(this).
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* ptr) noexcept : m_ptr(ptr) { if (m_ptr) m_ptr->retain(); }
    Ref(const Ref& other) noexcept : Ref(other.m_ptr) {}
    Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : Ref(other.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_ptr(other.detach()) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    void reset() noexcept
    {
        if (T* old = std::exchange(m_ptr, nullptr))
            old->release();
    }
    // Gives up ownership without releasing; used to move between Ref types.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_ptr, nullptr); }

    [[nodiscard]] T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { assert(m_ptr); return m_ptr; }
    T& operator*() const noexcept { assert(m_ptr); return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.m_ptr == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
};

// Constructs a T and hands it to reference counting.
template <class T, class... Args>
[[nodiscard]] Ref<T> makeRef(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Casts between Ref types; empty when the object is not a U.
template <class U, class T>
[[nodiscard]] Ref<U> refCast(const Ref<T>& ref) noexcept
{
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<T*>{}(ref.get()); }
};

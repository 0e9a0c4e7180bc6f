#pragma once

#include <cstdint>
#include <type_traits>

namespace qz::lang {

template <typename T>
struct SharedPointerControl;

/// A reference to an object owned by SharedPointers that does not keep it alive: it reads
/// the object until the last SharedPointer lets go, and none from then on. It is listed in
/// the object's control block while it tracks the object, so it cannot be copied.
template <typename T>
class WeakReference
{
public:
    WeakReference() noexcept = default;
    WeakReference(const WeakReference&) = delete;
    WeakReference& operator=(const WeakReference&) = delete;

    /// A reference that dies while still listed unlinks itself, so the control block
    /// never walks freed memory.
    ~WeakReference() { unlink(); }

    /// The object, or none once its last SharedPointer has let go.
    T* get() const noexcept { return object; }

    /// Whether the reference is currently listed in a control block.
    bool isListed() const noexcept { return control != nullptr; }

private:
    template <typename>
    friend class SharedPointer;

    void unlink() noexcept
    {
        if (control == nullptr) {
            return;
        }
        for (WeakReference** link = &control->weakHead; *link != nullptr; link = &(*link)->next) {
            if (*link == this) {
                *link = next;
                break;
            }
        }
        object = nullptr;
        next = nullptr;
        control = nullptr;
    }

    T* object = nullptr;
    WeakReference* next = nullptr;
    SharedPointerControl<T>* control = nullptr;
};

/// The block shared by every SharedPointer of one object.
template <typename T>
struct SharedPointerControl
{
    /// Number of SharedPointers sharing the object.
    std::uint32_t count;
    /// Deletes the object the way its type requires.
    void (*deleter)(T* object, SharedPointerControl* control);
    /// First weak reference to the object, or none.
    WeakReference<T>* weakHead;
};

/// The engine's reference-counted owning pointer. Not thread-safe: every copy and release
/// of one object happens on one thread.
///
/// T may be incomplete wherever the pointer is only copied or released; the type is needed
/// only where an object is handed over (resetTo), because that is where the deleter is made.
template <typename T>
class SharedPointer
{
public:
    using Control = SharedPointerControl<T>;

    SharedPointer() noexcept = default;

    /// Owns object with a new control block; a null object leaves the pointer empty.
    template <typename U>
    explicit SharedPointer(U* object)
    {
        resetTo(object);
    }

    SharedPointer(const SharedPointer& other) noexcept : object_(other.object_), control_(other.control_)
    {
        if (control_ != nullptr) {
            ++control_->count;
        }
    }

    SharedPointer(SharedPointer&& other) noexcept : object_(other.object_), control_(other.control_)
    {
        other.object_ = nullptr;
        other.control_ = nullptr;
    }

    ~SharedPointer() { reset(); }

    /// Shares other's object, releasing the old one. The new share is taken before the old
    /// one is released, so assigning from a pointer that the old object owns stays valid.
    SharedPointer& operator=(const SharedPointer& other) noexcept
    {
        SharedPointer copy(other);
        swap(copy);
        return *this;
    }

    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        SharedPointer taken(static_cast<SharedPointer&&>(other));
        swap(taken);
        return *this;
    }

    /// Releases the current object, then owns object with a new control block (count 1,
    /// the deleter of object's own type); a null object leaves the pointer empty.
    template <typename U>
    void resetTo(U* object)
    {
        static_assert(std::is_convertible_v<U*, T*>, "the object must be a T");
        reset();
        if (object == nullptr) {
            return;
        }
        object_ = object;
        control_ = new Control{1u, &deleteAs<U>, nullptr};
    }

    /// Drops this pointer's share; the last share deletes the object and frees the control
    /// block. The pointer is empty afterwards in every case.
    void reset() noexcept
    {
        // Detach first: the object's destructor may reach this very pointer again.
        T* object = object_;
        Control* control = control_;
        object_ = nullptr;
        control_ = nullptr;
        if (control == nullptr) {
            return;
        }
        if (--control->count == 0) {
            destroy(object, control);
        }
    }

    /// Same as reset.
    void clear() noexcept { reset(); }

    /// The object when a control block is held, else none.
    T* get() const noexcept { return control_ != nullptr ? object_ : nullptr; }

    T* operator->() const noexcept { return get(); }

    std::add_lvalue_reference_t<T> operator*() const noexcept
        requires(!std::is_void_v<T>)
    {
        return *get();
    }

    explicit operator bool() const noexcept { return get() != nullptr; }

    /// A control block is held and this is its only SharedPointer.
    bool isUnique() const noexcept { return control_ != nullptr && control_->count == 1u; }

    void swap(SharedPointer& other) noexcept
    {
        T* object = object_;
        Control* control = control_;
        object_ = other.object_;
        control_ = other.control_;
        other.object_ = object;
        other.control_ = control;
    }

    /// Lists weak at the head of the control block's weak references, where it reads the
    /// object until the object dies. A reference listed elsewhere is unlinked there first;
    /// with no control block it is left reading none.
    void addWeakReference(WeakReference<T>& weak) const noexcept
    {
        weak.unlink();
        if (control_ == nullptr) {
            return;
        }
        weak.object = object_;
        weak.control = control_;
        weak.next = control_->weakHead;
        control_->weakHead = &weak;
    }

    /// Unlinks weak from the control block's list; nothing when it is not listed there.
    /// An unlinked reference reads none, since nothing would clear it when the object dies.
    void removeWeakReference(WeakReference<T>& weak) const noexcept
    {
        if (control_ == nullptr || weak.control != control_) {
            return;
        }
        weak.unlink();
    }

    /// Sets every weak reference of control to none, then frees the block.
    static void freeControlBlock(Control* control) noexcept
    {
        WeakReference<T>* weak = control->weakHead;
        while (weak != nullptr) {
            WeakReference<T>* next = weak->next;
            weak->object = nullptr;
            weak->control = nullptr;
            weak->next = nullptr;
            weak = next;
        }
        delete control;
    }

    friend bool operator==(const SharedPointer& a, const SharedPointer& b) noexcept { return a.get() == b.get(); }

private:
    /// The last release: runs the deleter, then frees the block. Out of line because it is
    /// the rare path, and because g++ otherwise mistakes a still-shared block for a freed one
    /// in callers that release several copies (-Wuse-after-free).
    [[gnu::noinline]] static void destroy(T* object, Control* control) noexcept
    {
        control->deleter(object, control);
        freeControlBlock(control);
    }

    template <typename U>
    static void deleteAs(T* object, Control*)
    {
        if constexpr (std::is_same_v<U, T> || std::has_virtual_destructor_v<T>) {
            delete object;
        } else {
            delete static_cast<U*>(object);
        }
    }

    T* object_ = nullptr;
    Control* control_ = nullptr;
};

} // namespace qz::lang

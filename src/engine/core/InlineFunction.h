#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 56>
class InlineFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// Callables that can be empty: a null one makes an empty InlineFunction, as it would an empty std::function.
template <class F>
constexpr bool CanBeNull = std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value;
}  // namespace detail

// A move-only callable that keeps its target inside itself when the target fits in `Capacity` bytes, so a
// completion action capturing a few pointers and values costs no allocation when it is stored (std::function
// keeps only 16 bytes inline). A larger target, or one that may throw when moved, goes to the heap.
// The default capacity makes the whole object 64 bytes. Calling an empty one throws std::bad_function_call,
// as std::function does; like std::function, the call is const and calls the target as a mutable object.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
    static_assert(Capacity >= sizeof(void*), "a heap target's pointer is kept in the buffer");

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& target)
    {
        using Target = std::decay_t<F>;
        if constexpr (detail::CanBeNull<Target>)
            if (!target)
                return;
        if constexpr (FitsInline<Target>) {
            ::new (static_cast<void*>(buffer)) Target(std::forward<F>(target));
            ops = &InlineOps<Target>::table;
        } else {
            *reinterpret_cast<Target**>(buffer) = new Target(std::forward<F>(target));
            ops = &HeapOps<Target>::table;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops != nullptr; }
    // Whether the target lives in this object rather than on the heap.
    bool IsInline() const noexcept { return ops && ops->isInline; }

    R operator()(Args... args) const
    {
        if (!ops)
            throw std::bad_function_call();
        return ops->invoke(const_cast<unsigned char*>(buffer), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*moveTo)(void* from, void* to) noexcept;   // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
        bool isInline;
    };

    // Captures are pointers, references and scalars: eight-byte alignment serves them, and a state that holds
    // an InlineFunction is not padded to sixteen.
    static constexpr std::size_t ALIGNMENT = alignof(void*);
    template <class T>
    static constexpr bool FitsInline = sizeof(T) <= Capacity && alignof(T) <= ALIGNMENT &&
                                       std::is_nothrow_move_constructible_v<T>;

    template <class T>
    struct InlineOps {
        static T& Target(void* storage) { return *std::launder(static_cast<T*>(storage)); }
        static R Invoke(void* storage, Args&&... args)
        {
            return std::invoke(Target(storage), std::forward<Args>(args)...);
        }
        static void MoveTo(void* from, void* to) noexcept
        {
            ::new (to) T(std::move(Target(from)));
            Target(from).~T();
        }
        static void Destroy(void* storage) noexcept { Target(storage).~T(); }
        static constexpr Ops table{&Invoke, &MoveTo, &Destroy, true};
    };

    template <class T>
    struct HeapOps {
        static T*& Pointer(void* storage) { return *static_cast<T**>(storage); }
        static R Invoke(void* storage, Args&&... args)
        {
            return std::invoke(*Pointer(storage), std::forward<Args>(args)...);
        }
        static void MoveTo(void* from, void* to) noexcept { *static_cast<T**>(to) = std::exchange(Pointer(from), nullptr); }
        static void Destroy(void* storage) noexcept { delete Pointer(storage); }
        static constexpr Ops table{&Invoke, &MoveTo, &Destroy, false};
    };

    void TakeFrom(InlineFunction& other) noexcept
    {
        if (!other.ops)
            return;
        other.ops->moveTo(other.buffer, buffer);
        ops = std::exchange(other.ops, nullptr);
    }

    void Reset() noexcept
    {
        // Cleared first: a target whose destructor reaches back to this object finds it empty.
        if (const Ops* old = std::exchange(ops, nullptr))
            old->destroy(buffer);
    }

    alignas(ALIGNMENT) unsigned char buffer[Capacity];
    const Ops* ops = nullptr;
};

// What a tween, a delayed call or a moving item runs when it ends.
using Action = InlineFunction<void()>;

}  // namespace engine

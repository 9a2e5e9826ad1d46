#pragma once

#include <any>
#include <span>

namespace app {

// What a message carries: values read back with std::any_cast of their exact type (an enumeration travels
// as its enumeration type). Senders build the values on their stack; small values need no heap.
using Payload = std::span<const std::any>;

// The payload's value at `index` when it is there with exactly type T; null otherwise (a handler that gets
// a malformed message logs and ignores it).
template <class T>
const T* PayloadArg(Payload objs, size_t index)
{
    return index < objs.size() ? std::any_cast<T>(&objs[index]) : nullptr;
}

// A bus handler: a member function bound to its target. Two handlers are equal when both the target and the
// member function match, so a handler made afresh unregisters an earlier registration of the same method.
class BroadcastCallBack {
public:
    template <auto Method, class T>
    static BroadcastCallBack Bind(T* target)
    {
        BroadcastCallBack cb;
        cb.target = target;
        cb.invoke = [](void* t, Payload p) { (static_cast<T*>(t)->*Method)(p); };
        cb.method = &MethodTag<Method>::tag;
        return cb;
    }

    void operator()(Payload payload) const { invoke(target, payload); }
    bool operator==(const BroadcastCallBack& o) const { return target == o.target && method == o.method; }

private:
    template <auto Method>
    struct MethodTag {
        static constexpr char tag = 0;   // one address per member function: the method's identity
    };

    void* target = nullptr;
    void (*invoke)(void*, Payload) = nullptr;
    const void* method = nullptr;
};

}  // namespace app

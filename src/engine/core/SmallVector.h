#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

// A vector of trivially copyable values that keeps its first N in itself and moves to the heap only beyond
// them: a short path's points need no allocation, and reading them touches the owner's memory only.
template <class T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SmallVector() = default;
    SmallVector(std::span<const T> values) { assign(values); }
    SmallVector(std::initializer_list<T> values) { assign({values.begin(), values.size()}); }
    SmallVector(const SmallVector&) = default;
    SmallVector& operator=(const SmallVector&) = default;
    // A move hands the heap storage over without copying and leaves the source empty; a source that kept its
    // count while its heap values went with the move would read them through a null pointer.
    SmallVector(SmallVector&& other) noexcept
        : local(other.local), heap(std::move(other.heap)), count(other.count), onHeap(other.onHeap)
    {
        other.clear();
    }
    SmallVector& operator=(SmallVector&& other) noexcept
    {
        if (this != &other) {
            local = other.local;
            heap = std::move(other.heap);
            count = other.count;
            onHeap = other.onHeap;
            other.clear();
        }
        return *this;
    }

    void assign(std::span<const T> values)
    {
        clear();
        reserve(values.size());
        for (const T& v : values)
            push_back(v);
    }

    void push_back(const T& value)
    {
        if (!onHeap && count == N) {
            heap.assign(local.begin(), local.end());
            onHeap = true;
        }
        if (onHeap)
            heap.push_back(value);
        else
            local[count] = value;
        ++count;
    }

    void reserve(std::size_t capacity)
    {
        if (capacity > N) {
            if (!onHeap) {
                heap.assign(local.begin(), local.begin() + static_cast<std::ptrdiff_t>(count));
                onHeap = true;
            }
            heap.reserve(capacity);
        }
    }

    void clear()
    {
        count = 0;
        onHeap = false;
        heap.clear();
    }

    std::size_t size() const { return count; }
    // What the values beyond the first N were given on the heap; clear() keeps it for the next time.
    std::size_t heapCapacity() const { return heap.capacity(); }
    bool empty() const { return count == 0; }
    T* data() { return onHeap ? heap.data() : local.data(); }
    const T* data() const { return onHeap ? heap.data() : local.data(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[count - 1]; }
    const T& back() const { return data()[count - 1]; }
    T* begin() { return data(); }
    T* end() { return data() + count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }
    operator std::span<const T>() const { return {data(), count}; }

private:
    std::array<T, N> local{};
    std::vector<T> heap;
    std::size_t count = 0;
    bool onHeap = false;
};

}  // namespace engine

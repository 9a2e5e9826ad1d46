#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A first-in first-out queue in one vector that keeps its capacity: once it has held its largest number of
// waiting values, pushing and popping allocate nothing, where std::deque takes and frees a block every few
// hundred bytes of traffic. Popping only moves a head index; the popped front is dropped (the values behind it
// moved down) once it is at least half the vector.
template <class T>
class FifoQueue {
public:
    void push_back(const T& value) { items.push_back(value); }
    const T& front() const { return items[head]; }
    void pop_front()
    {
        ++head;
        if (head == items.size()) {
            items.clear();
            head = 0;
        } else if (head * 2 >= items.size()) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
    }
    bool empty() const { return head == items.size(); }
    std::size_t size() const { return items.size() - head; }
    auto begin() const { return items.begin() + static_cast<std::ptrdiff_t>(head); }
    auto end() const { return items.end(); }

private:
    std::vector<T> items;
    std::size_t head = 0;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Memory blocks by size class (multiples of 64 bytes up to `LARGEST_BLOCK`), each freed block kept on its
// class's free list for the next request of that class and never given back while the pool lives: after the
// first few seconds of a game, starting a routine reuses the frame of one that ended. A request larger than
// the largest class goes straight to the heap and back. Not thread-safe: one pool serves one thread.
class BlockPool {
public:
    static constexpr std::size_t BLOCK_STEP = 64;
    static constexpr std::size_t LARGEST_BLOCK = 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* Allocate(std::size_t size);
    // `size` is the size the block was allocated with.
    void Free(void* block, std::size_t size) noexcept;

    // Blocks taken from the heap for the size classes so far; the steady state adds none.
    std::size_t BlocksMade() const { return blocksMade; }
    std::size_t FreeBlocks() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t CLASSES = LARGEST_BLOCK / BLOCK_STEP;
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BLOCK_STEP; }

    std::array<FreeBlock*, CLASSES> freeLists{};
    std::size_t blocksMade = 0;
};

// The pool of routine coroutine frames. It is made on first use and never destroyed, so a routine frame
// destroyed during the process's exit (by a singleton's destructor) still has somewhere to go.
BlockPool& RoutineFramePool();

}  // namespace engine

/*
 * Hands out memory in 64-byte size classes and keeps freed blocks in a linked list per class, the
 * link written into the free block itself. The size given to Free picks the list, so it must match
 * the one given to Allocate.
 */
#include "engine/core/BlockPool.h"

#include <new>
#include <utility>

namespace engine {

BlockPool::~BlockPool()
{
    for (FreeBlock*& head : freeLists)
        while (head)
            ::operator delete(std::exchange(head, head->next));
}

void* BlockPool::Allocate(std::size_t size)
{
    if (size > LARGEST_BLOCK)
        return ::operator new(size);
    FreeBlock*& head = freeLists[ClassOf(size)];
    if (head)
        return std::exchange(head, head->next);
    ++blocksMade;
    // Rounded up to the whole class: 65 bytes is class 1 and gets 128.
    return ::operator new((ClassOf(size) + 1) * BLOCK_STEP);
}

void BlockPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > LARGEST_BLOCK) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = freeLists[ClassOf(size)];
    head = ::new (block) FreeBlock{head};
}

std::size_t BlockPool::FreeBlocks() const
{
    std::size_t count = 0;
    for (const FreeBlock* head : freeLists)
        for (; head; head = head->next)
            ++count;
    return count;
}

BlockPool& RoutineFramePool()
{
    // Deliberately leaked: see the header.
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace engine

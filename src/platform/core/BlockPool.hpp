// BlockPool: recycled small heap blocks for objects made and dropped all the time (routine frames, their
// bookkeeping), so a steady game allocates nothing once each size has been used.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Blocks up to kLargest bytes come from free lists of 64-byte size classes and go back to them; they are
// never returned to the system. Larger ones go to the heap. Main thread only. Under AddressSanitizer every
// block is a plain heap allocation, so use after free is still caught.
class BlockPool {
public:
    static constexpr std::size_t kLargest = 4096;

    [[nodiscard]] static void* Allocate(std::size_t bytes);
    // bytes must be what the block was allocated with.
    static void Free(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over the pool (for std::allocate_shared).
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { BlockPool::Free(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform

// BlockPool: free lists of 64-byte size classes.
#include "platform/core/BlockPool.hpp"

#include <array>

namespace platform {
#if !defined(__SANITIZE_ADDRESS__)
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = BlockPool::kLargest / kStep;

// The link is stored inside the free block itself, so the lists need no memory of their own; the
// smallest class, 64 bytes, has ample room for it.
struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63, the last list. Zero is handled apart
// because bytes - 1 would wrap round.
std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kStep;
}

}  // namespace
#endif

void* BlockPool::Allocate(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(bytes);
#else
    if (bytes > kLargest) {
        return ::operator new(bytes);
    }
    const std::size_t index = ClassOf(bytes);
    FreeBlock*& head = FreeLists()[index];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    // A new block gets the full size of its class, 128 bytes for a request of 65, so it can later
    // serve any request of that class.
    return ::operator new((index + 1) * kStep);
#endif
}

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    (void)bytes;
    ::operator delete(block);
#else
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = FreeLists()[ClassOf(bytes)];
    head = new (block) FreeBlock{head};
#endif
}

}  // namespace platform

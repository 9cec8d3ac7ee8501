// The benchmark program's global operator new and delete: malloc and free with a count of every
// allocation, so a benchmark can report how often the code it measures reaches the heap.
#include "AllocCounter.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Counted per thread: a benchmark measures what the thread running the game allocates, and the
// game's helper threads (the file writer, audio) allocate on their own time without racing the count.
thread_local uint64_t t_allocations = 0;
bool g_armed = false;

constexpr int kStackDepth = 20;
constexpr size_t kStacks = 16;
struct Stack {
    std::array<void*, kStackDepth> frames{};
    int depth = 0;
};
std::array<Stack, kStacks> g_stacks;
size_t g_recorded = 0;
// Stacks are recorded for the thread that asked for them.
thread_local bool t_recording = false;
thread_local bool t_inBacktrace = false;

void RecordStack() {
    if (!t_recording || t_inBacktrace || g_recorded >= kStacks) {
        return;
    }
    t_inBacktrace = true;
    Stack& stack = g_stacks[g_recorded++];
    stack.depth = backtrace(stack.frames.data(), kStackDepth);
    t_inBacktrace = false;
}

void* Allocate(std::size_t size) {
    ++t_allocations;
    if (g_armed) {
        benchalloc::Trap();
    }
    RecordStack();
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++t_allocations;
    if (g_armed) {
        benchalloc::Trap();
    }
    RecordStack();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants the size to be a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

namespace benchalloc {

uint64_t Count() {
    return t_allocations;
}

void Arm(bool on) {
    g_armed = on;
}

void Record(bool on) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: do it before anything is recorded.
        void* warm[1];
        t_inBacktrace = true;
        backtrace(warm, 1);
        t_inBacktrace = false;
    }
    t_recording = on;
}

void DumpRecorded() {
    for (size_t i = 0; i < g_recorded; ++i) {
        std::fprintf(stderr, "--- allocation %zu\n", i);
        std::fflush(stderr);
        backtrace_symbols_fd(g_stacks[i].frames.data(), g_stacks[i].depth, STDERR_FILENO);
    }
    g_recorded = 0;
}

void ForgetRecorded() {
    g_recorded = 0;
}

__attribute__((noinline)) void Trap() {
    // Keeps the call from being folded away; a debugger breaks here.
    asm volatile("");
}

}  // namespace benchalloc

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

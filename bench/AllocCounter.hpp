// Heap allocation counter of the benchmark program: the program replaces the global operator new and
// delete (AllocCounter.cpp), and a benchmark reads the count around the code it measures.
#pragma once

#include <cstdint>

namespace benchalloc {

// Allocations the calling thread made through operator new since it started.
[[nodiscard]] uint64_t Count();

// While armed, every allocation also calls Trap(), a function that does nothing and is never inlined:
// `break benchalloc::Trap` in gdb stops at each allocation of the armed region with its call stack.
void Arm(bool on);
void Trap();

// While recording, the call stacks of the first allocations are kept (without allocating); Dump writes
// them to stderr, one frame a line as the C library prints them (addr2line turns them into names), and
// forgets them. A tool for finding where measured code allocates, not for use while timing.
void Record(bool on);
void DumpRecorded();
void ForgetRecorded();

// Counts the allocations made while it lives.
class Scope {
public:
    Scope() : m_start(Count()) {}
    [[nodiscard]] uint64_t Allocations() const { return Count() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace benchalloc

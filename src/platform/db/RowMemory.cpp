/*
 * Hands out memory by moving an offset through the newest block, and starts another block when a
 * request does not fit. Each block records whether it was mapped or came from the heap, because
 * the destructor has to return it the same way.
 */
#include "platform/db/RowMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace db {

namespace {

constexpr std::size_t kFirstBlock = std::size_t(16) << 10;
constexpr std::size_t kLargestBlock = std::size_t(8) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool hugePagesOffered() {
    static const bool offered = [] {
        std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string modes;
        std::getline(f, modes);
        return modes.find("[always]") != std::string::npos ||
               modes.find("[madvise]") != std::string::npos;
    }();
    return offered;
}

// A block of whole huge pages starting on a huge page; null when the system gives none.
void *mapHuge(std::size_t size) {
    // mmap aligns only to small pages, so one huge page extra is asked for and the ends outside
    // the aligned range are given back. With p at 3 MiB and a size of 2 MiB, the span is 3 to 7,
    // start is 4, and 3 to 4 and 6 to 7 are unmapped.
    const std::size_t span = size + kHugePage;
    void *p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    const uintptr_t start = (at + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
    if (start > at)
        munmap(p, start - at);
    if (const std::size_t tail = span - (start - at) - size; tail > 0)
        munmap(reinterpret_cast<char *>(start) + size, tail);
    madvise(reinterpret_cast<void *>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(start);
}

} // namespace

RowMemory::~RowMemory() {
    for (const Block &b : blocks_) {
        if (b.mapped)
            munmap(b.start, b.size);
        else
            ::operator delete(b.start, b.size);
    }
}

std::size_t RowMemory::reserved() const {
    std::size_t total = 0;
    for (const Block &b : blocks_)
        total += b.size;
    return total;
}

void *RowMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    // Rounds the offset up to the alignment, which must be a power of two: 13 with alignment 8
    // gives 16.
    std::size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (blocks_.empty() || at + bytes > blocks_.back().size) {
        const std::size_t next =
            blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        // A request above the next step gets a block of its own size. What is left in the previous
        // block is not used again.
        const std::size_t size = std::max(next, bytes);
        void *start = nullptr;
        if (size % kHugePage == 0 && hugePagesOffered())
            start = mapHuge(size);
        const bool mapped = start != nullptr;
        if (!mapped)
            start = ::operator new(size);
        blocks_.push_back({start, size, mapped});
        at = 0;
    }
    used_ = at + bytes;
    return static_cast<char *>(blocks_.back().start) + at;
}

} // namespace db

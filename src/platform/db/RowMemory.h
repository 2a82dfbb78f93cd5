#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace db {

// Memory for the values of many rows read at once: blocks of growing size, each filled in turn,
// nothing given back until the rows all go. Saves an allocation and a free per row, and a
// result's rows lie together.
//
// A large result takes a few hundred MB, and the heap hands most of it back to the system when the
// rows go, so every open touches fresh pages, and the kernel's fault per 4 KiB page was a tenth of
// an open. The large blocks are therefore mapped in huge pages where the kernel offers them (one
// fault per 2 MiB). Where it does not, they come from the heap: mapped in small pages they were
// slower than the heap, whose own housekeeping on close costs less than the faults.
class RowMemory : public std::pmr::memory_resource {
public:
    RowMemory() = default;
    RowMemory(const RowMemory &) = delete;
    RowMemory &operator=(const RowMemory &) = delete;
    ~RowMemory() override;

    // What the blocks hold together, taken or not.
    std::size_t reserved() const;

private:
    struct Block {
        void *start;
        std::size_t size;
        bool mapped;
    };

    void *do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void *, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override {
        return this == &other;
    }

    std::vector<Block> blocks_;
    std::size_t used_ = 0;
};

} // namespace db

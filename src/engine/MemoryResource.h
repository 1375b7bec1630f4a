#pragma once
// Polymorphic memory resources under one name, engine::pmr: the standard library's std::pmr on
// the desktop. The browser build's standard library (Emscripten's libc++) keeps them under
// std::experimental and has no monotonic_buffer_resource; there the buffer resource below
// takes its place: it hands out the caller's buffer front to back, then blocks from upstream
// that double in size, and gives everything back at once when it is destroyed.

#if __has_include(<memory_resource>)
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace engine::pmr {
using std::pmr::get_default_resource;
using std::pmr::memory_resource;
using std::pmr::monotonic_buffer_resource;
template <typename T>
using vector = std::pmr::vector<T>;
template <typename K, typename V, typename H = std::hash<K>, typename E = std::equal_to<K>>
using unordered_map = std::pmr::unordered_map<K, V, H, E>;
}  // namespace engine::pmr

#else
#include <experimental/memory_resource>
#include <experimental/unordered_map>
#include <experimental/vector>

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine::pmr {
using std::experimental::pmr::get_default_resource;
using std::experimental::pmr::memory_resource;
template <typename T>
using vector = std::experimental::pmr::vector<T>;
template <typename K, typename V, typename H = std::hash<K>, typename E = std::equal_to<K>>
using unordered_map = std::experimental::pmr::unordered_map<K, V, H, E>;

class monotonic_buffer_resource : public memory_resource {
public:
    monotonic_buffer_resource(void* buffer, std::size_t size, memory_resource* upstream = get_default_resource())
        : upstream(upstream), current(static_cast<std::byte*>(buffer)), left(size), nextBlock(size < 64 ? 64 : size) {}
    monotonic_buffer_resource(const monotonic_buffer_resource&) = delete;
    monotonic_buffer_resource& operator=(const monotonic_buffer_resource&) = delete;
    ~monotonic_buffer_resource() override { release(); }

    void release() {
        while (blocks) {
            Block* block = blocks;
            blocks = block->previous;
            upstream->deallocate(block, block->size, alignof(std::max_align_t));
        }
        left = 0;
    }

protected:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (void* p = Take(bytes, alignment)) return p;
        std::size_t size = nextBlock;
        while (size < bytes + alignment + sizeof(Block)) size *= 2;
        auto* block = static_cast<Block*>(upstream->allocate(size, alignof(std::max_align_t)));
        block->previous = blocks;
        block->size = size;
        blocks = block;
        current = reinterpret_cast<std::byte*>(block + 1);
        left = size - sizeof(Block);
        nextBlock = size * 2;
        return Take(bytes, alignment);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}  // all at once, in release
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

private:
    struct Block {
        Block* previous;
        std::size_t size;
    };
    void* Take(std::size_t bytes, std::size_t alignment) {
        const auto at = reinterpret_cast<std::uintptr_t>(current);
        const std::size_t pad = (alignment - at % alignment) % alignment;
        if (pad + bytes > left) return nullptr;
        std::byte* p = current + pad;
        current = p + bytes;
        left -= pad + bytes;
        return p;
    }

    memory_resource* upstream;
    std::byte* current;
    std::size_t left;
    std::size_t nextBlock;
    Block* blocks = nullptr;
};
}  // namespace engine::pmr
#endif

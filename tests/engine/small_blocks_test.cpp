// Where `new` takes small objects from: blocks of every size are aligned, apart and hold what
// is written in them, on one thread or many; a freed block serves the next object of its size.
#include "engine/small_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace small_blocks_test {

struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char fill;
};

bool blocksUsed() {
    void* p = ::operator new(1);
    const bool used = engine::isSmallBlock(p);
    ::operator delete(p);
    return used;
}

// Sizes round every block size's edges, and past the largest small block.
std::vector<size_t> sizesToTry() {
    std::vector<size_t> sizes = {0, 1, 7, 8, 9};
    for (size_t edge = 16; edge <= engine::kSmallBlockLargest + 32; edge += 16)
        for (size_t s : {edge - 1, edge, edge + 1}) sizes.push_back(s);
    sizes.push_back(size_t(1) << 20);
    return sizes;
}

// Made, filled with a byte of their own, then checked whole and apart from every other block.
void makeCheckAndFree(std::vector<Block>& blocks, unsigned char seed) {
    for (size_t size : sizesToTry())
        for (int copy = 0; copy < 3; ++copy) {
            auto* bytes = static_cast<unsigned char*>(::operator new(size));
            const auto fill = static_cast<unsigned char>(seed + blocks.size());
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
        }
    for (const Block& b : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.bytes) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u)
            << b.size;
        EXPECT_EQ(size_t(std::count(b.bytes, b.bytes + b.size, b.fill)), b.size) << b.size;
    }
    std::vector<Block> byPlace = blocks;
    std::sort(byPlace.begin(), byPlace.end(),
              [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    for (size_t i = 1; i < byPlace.size(); ++i)
        EXPECT_LE(byPlace[i - 1].bytes + std::max<size_t>(byPlace[i - 1].size, 1), byPlace[i].bytes)
            << byPlace[i - 1].size << " then " << byPlace[i].size;
    for (const Block& b : blocks) ::operator delete(b.bytes);
    blocks.clear();
}

TEST(SmallBlocks, BlocksOfEverySizeAreAlignedApartAndWhole) {
    const bool used = blocksUsed();
    std::vector<Block> blocks;
    for (int pass = 0; pass < 2; ++pass) {  // the second made from the blocks the first freed
        for (size_t size : sizesToTry()) {
            void* p = ::operator new(size);
            EXPECT_EQ(engine::isSmallBlock(p), used && size <= engine::kSmallBlockLargest) << size;
            ::operator delete(p);
        }
        makeCheckAndFree(blocks, static_cast<unsigned char>(pass * 101));
    }
    void* none = ::operator new(std::size_t(64), std::nothrow);
    ASSERT_NE(none, nullptr);
    ::operator delete(none, std::nothrow);
}

TEST(SmallBlocks, AFreedBlockServesTheNextOfItsSizeOnTheThreadThatFreedIt) {
    if (!blocksUsed()) GTEST_SKIP() << "new is the C library's here";
    void* made = nullptr;
    std::thread([&made] { made = ::operator new(100); }).join();
    ::operator delete(made);
    void* again = ::operator new(97);  // the same block size
    EXPECT_EQ(again, made);
    void* other = ::operator new(200);
    EXPECT_NE(other, made);
    std::memset(again, 1, 97);
    std::memset(other, 2, 200);
    EXPECT_EQ(static_cast<unsigned char*>(again)[96], 1);
    ::operator delete(other);
    ::operator delete(again);
}

// Threads making and freeing blocks at once, each freeing some of another's: no block is
// given to two of them.
TEST(SmallBlocks, ThreadsAtOnceGetBlocksOfTheirOwn) {
    constexpr int kThreads = 6;
    std::vector<std::vector<Block>> handed(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &handed] {
            std::vector<Block> blocks;
            for (int round = 0; round < 20; ++round)
                makeCheckAndFree(blocks, static_cast<unsigned char>(t * 31 + round));
            for (size_t size : sizesToTry())
                handed[t].push_back({static_cast<unsigned char*>(::operator new(size)), size, 0});
        });
    for (std::thread& t : threads) t.join();
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &handed] {
            for (const Block& b : handed[(t + 1) % kThreads]) ::operator delete(b.bytes);
            std::vector<Block> blocks;
            makeCheckAndFree(blocks, static_cast<unsigned char>(t));
        });
    for (std::thread& t : threads) t.join();
}

}  // namespace small_blocks_test

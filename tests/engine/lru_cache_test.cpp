// The budget of bytes the picture caches keep to: what was used longest ago goes first, and the
// count of bytes follows every change.
#include "engine/lru_cache.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lru_cache_test {

using Cache = engine::LruCache<std::string, int>;

TEST(LruCache, GivesUpTheLeastRecentlyUsedFirst) {
    Cache cache(30);
    cache.put("a", 1, 10);
    cache.put("b", 2, 10);
    cache.put("c", 3, 10);
    // Asking for "a" makes "b" the one used longest ago.
    ASSERT_NE(cache.find("a"), nullptr);
    cache.put("d", 4, 10);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_TRUE(cache.contains("c"));
    EXPECT_EQ(*cache.find("d"), 4);
    EXPECT_EQ(cache.bytes(), 30u);
    EXPECT_EQ(cache.evictions(), 1);
    // Looking without using leaves "c" the next to go.
    EXPECT_TRUE(cache.contains("c"));
    cache.put("e", 5, 15);
    EXPECT_FALSE(cache.contains("c"));
    EXPECT_FALSE(cache.contains("a"));
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(LruCache, CountsBytesThroughReplacingErasingAndAShrunkBudget) {
    Cache cache(100);
    cache.put("a", 1, 40);
    cache.put("a", 2, 25);  // in place of the first: its bytes are no longer counted
    EXPECT_EQ(cache.bytes(), 25u);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find("a"), 2);
    cache.put("b", 3, 30);
    cache.put("kept c", 4, 30);
    cache.erase("b");
    cache.erase("missing");
    EXPECT_EQ(cache.bytes(), 55u);
    cache.eraseIf([](const std::string& key) { return key.rfind("kept", 0) != 0; });
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 30u);
    cache.put("d", 5, 20);
    cache.setBudget(20);
    EXPECT_TRUE(cache.contains("d"));
    EXPECT_FALSE(cache.contains("kept c"));
    EXPECT_EQ(cache.bytes(), 20u);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(LruCache, KeepsAnEntryLargerThanTheBudgetAlone) {
    Cache cache(10);
    cache.put("a", 1, 5);
    EXPECT_EQ(cache.put("big", 2, 50), 2);
    EXPECT_TRUE(cache.contains("big"));
    EXPECT_FALSE(cache.contains("a"));
    cache.put("b", 3, 5);
    EXPECT_FALSE(cache.contains("big"));
    EXPECT_EQ(cache.bytes(), 5u);
}

}  // namespace lru_cache_test

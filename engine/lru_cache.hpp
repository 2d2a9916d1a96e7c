// A cache held to a budget of bytes: when a new entry would take it past the budget, the entries
// used longest ago are given up first. Every cache of pictures keeps its entries this way, so a
// gun, a drawing or a target shown lately is found again at once while memory stays bounded
// however many have been shown.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    explicit LruCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The entry under `key`, made the most recently used; null where there is none.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    // Whether `key` is kept, leaving the order of use as it is.
    bool contains(const Key& key) const { return index_.count(key) != 0; }

    // Keeps `value` under `key` (in place of what it held) as the most recently used entry,
    // costing `bytes`, and gives up the least recently used others until the whole fits the
    // budget. An entry larger than the budget is still kept, alone: it is the one in use. The
    // reference holds until the next change of the cache.
    Value& put(Key key, Value value, size_t bytes) {
        erase(key);
        order_.push_front(Entry{key, std::move(value), bytes});
        index_.emplace(std::move(key), order_.begin());
        bytes_ += bytes;
        trim();
        return order_.front().value;
    }

    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        drop(it->second);
    }
    // Gives up every entry whose key `pred` holds for.
    template <class Pred>
    void eraseIf(Pred pred) {
        for (auto it = order_.begin(); it != order_.end();) {
            auto next = std::next(it);
            if (pred(it->key)) drop(it);
            it = next;
        }
    }
    void clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

    // A smaller budget gives up entries at once.
    void setBudget(size_t budgetBytes) {
        budget_ = budgetBytes;
        trim();
    }
    size_t budget() const { return budget_; }
    size_t bytes() const { return bytes_; }
    size_t size() const { return order_.size(); }
    // Entries given up to keep within the budget since the cache was made.
    long evictions() const { return evictions_; }

  private:
    struct Entry {
        Key key;
        Value value;
        size_t bytes;
    };
    using Position = typename std::list<Entry>::iterator;

    void drop(Position at) {
        bytes_ -= at->bytes;
        index_.erase(at->key);
        order_.erase(at);
    }
    void trim() {
        while (bytes_ > budget_ && order_.size() > 1) {
            drop(std::prev(order_.end()));
            ++evictions_;
        }
    }

    size_t budget_;
    size_t bytes_ = 0;
    long evictions_ = 0;
    std::list<Entry> order_;  // the most recently used first
    std::unordered_map<Key, Position, Hash> index_;
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Ferrokit::Core::ECS {

// A set that enumerates in insertion order, so that entities and components are visited in the
// same order on every run. Look-ups are constant time; a removal is linear in the size.
//
// Iterators and Items() are invalidated by Add, Remove and Clear: copy Items() first when the loop
// body may change the membership (disabling an entity removes it from every system at once).
template <class T> class OrderedSet {
public:
    // False when the item is already present.
    bool Add(const T& item) {
        if (!_index.insert(item).second) return false;
        _items.push_back(item);
        return true;
    }
    // False when the item is absent.
    bool Remove(const T& item) {
        if (_index.erase(item) == 0) return false;
        _items.erase(std::find(_items.begin(), _items.end(), item));
        return true;
    }
    void Clear() {
        _items.clear();
        _index.clear();
    }

    bool Contains(const T& item) const { return _index.count(item) != 0; }
    size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    const std::vector<T>& Items() const { return _items; }
    typename std::vector<T>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T>::const_iterator end() const { return _items.end(); }

private:
    std::vector<T> _items;
    std::unordered_set<T> _index;
};

} // namespace Ferrokit::Core::ECS

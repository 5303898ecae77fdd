// The first/next walk of an adapter over a list of records it owns: first()
// starts over at the first record, next() goes on from the cursor. Both
// answer Delivered with a record, or NoMore (the caller's target untouched)
// when no record is left.
#ifndef QDT_OWNED_LIST_WALK_H
#define QDT_OWNED_LIST_WALK_H

#include <cstdint>
#include <vector>

namespace QDT {

template <typename T> class OwnedListWalk {
public:
    static constexpr int Delivered = 0;
    static constexpr int NoMore = 2;

    void clear()
    {
        _items.clear();
        _cursor = 0;
    }
    // Appends a record; the cursor stays where it is.
    void add(const T& item) { _items.push_back(item); }
    // Puts the cursor past every record: next() answers NoMore until first().
    void passAll() { _cursor = _items.size(); }

    const std::vector<T>& items() const { return _items; }
    std::vector<T>& items() { return _items; }
    bool empty() const { return _items.empty(); }
    size_t size() const { return _items.size(); }
    uint64_t cursor() const { return _cursor; }

    // Copies the record into the caller's object.
    int first(T& out)
    {
        _cursor = 0;
        return next(out);
    }
    int next(T& out)
    {
        if (_cursor >= _items.size())
            return NoMore;
        out = _items[_cursor++];
        return Delivered;
    }

    // Points the caller at the record, which stays the list's.
    template <typename Base> int first(Base** out)
    {
        _cursor = 0;
        return next(out);
    }
    template <typename Base> int next(Base** out)
    {
        if (_cursor >= _items.size())
            return NoMore;
        *out = &_items[_cursor++];
        return Delivered;
    }

private:
    std::vector<T> _items;
    uint64_t _cursor = 0;
};

}  // namespace QDT

#endif

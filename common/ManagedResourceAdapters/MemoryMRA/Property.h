// A value that may be absent: every field of the memory data objects is one.
// A copy carries the presence with the value, so a copied data object tells
// "not known" from "known to be 0".
#ifndef QDT_MEMORY_PROPERTY_H
#define QDT_MEMORY_PROPERTY_H

#include <vector>

template <typename T> class Property {
public:
    Property() = default;

    // The value whether or not it is present (value-initialised while absent).
    T getValue() const { return _value; }
    void setValue(const T& value)
    {
        _value = value;
        _null = false;
    }
    bool isNull() const { return _null; }

    // The getter convention of the adapters: 0 and the value stored when
    // present, else 1 with `out` untouched.
    int get(T& out) const
    {
        if (_null)
            return 1;
        out = _value;
        return 0;
    }

private:
    bool _null = true;
    T _value{};
};

// The same convention for a list: an empty list counts as absent.
template <typename T> int getList(const std::vector<T>& list, std::vector<T>& out)
{
    if (list.empty())
        return 1;
    out = list;
    return 0;
}

#endif

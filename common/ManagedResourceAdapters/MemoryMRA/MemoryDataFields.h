// The shape every field of the memory data objects shares, written once: a
// class lists its fields as (type, name) rows and gets, per row, a member of
// its value block and the accessor pair getName/setName. A getter answers 0
// and stores the value when it is present, else 1 with its argument
// untouched; a list counts as present when it is not empty.
#ifndef QDT_MEMORY_DATA_FIELDS_H
#define QDT_MEMORY_DATA_FIELDS_H

#include <vector>

#include "Property.h"

#define QDT_MEMORY_VALUE_MEMBER(Type, Name) Property<Type> Name;
#define QDT_MEMORY_LIST_MEMBER(Type, Name) std::vector<Type> Name;

#define QDT_MEMORY_VALUE_ACCESSORS(Type, Name)                                                                       \
    int get##Name(Type& out) const { return _values.Name.get(out); }                                                 \
    void set##Name(const Type& value) { _values.Name.setValue(value); }

#define QDT_MEMORY_LIST_ACCESSORS(Type, Name)                                                                        \
    int get##Name(std::vector<Type>& out) const { return getList(_values.Name, out); }                               \
    void set##Name(const std::vector<Type>& list) { _values.Name = list; }

#endif

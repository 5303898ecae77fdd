// The base of the data objects the resource adapters hand to providers. A data
// object is a value: copies are member-wise and silent. Header only, so every
// adapter library shares it without linking another.
#ifndef QDT_ABSTRACT_MRA_DATA_OBJECT_H
#define QDT_ABSTRACT_MRA_DATA_OBJECT_H

#include <cstdint>

class AbstractMRADataObject {
public:
    AbstractMRADataObject() = default;
    AbstractMRADataObject(const AbstractMRADataObject&) = default;
    AbstractMRADataObject& operator=(const AbstractMRADataObject&) = default;
    virtual ~AbstractMRADataObject() = default;

    // Writes the object's content to its logger (what, if anything, is the subclass's choice).
    virtual void logData() = 0;

protected:
    // Opaque to the adapters: carried with every copy, read by none.
    uint64_t _opaque = 0;
};

#endif

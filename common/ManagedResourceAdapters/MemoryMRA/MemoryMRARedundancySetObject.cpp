/*
 * Builds and copies the memory redundancy-set record: the logging constructor adds its own log
 * source and logs once, and both copy paths go through _copy, which takes the whole value block
 * and keeps this object's logger.
 */
#include "MemoryMRARedundancySetObject.h"

MemoryMRARedundancySetObject::MemoryMRARedundancySetObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryMRARedundancySetObject");
    _logger.info("cxtor()");
}

MemoryMRARedundancySetObject::MemoryMRARedundancySetObject() = default;

MemoryMRARedundancySetObject::MemoryMRARedundancySetObject(const MemoryMRARedundancySetObject& other)
{
    _copy(other);
}

MemoryMRARedundancySetObject& MemoryMRARedundancySetObject::operator=(const MemoryMRARedundancySetObject& other)
{
    if (this != &other)
        _copy(other);
    return *this;
}

MemoryMRARedundancySetObject::~MemoryMRARedundancySetObject() = default;

void MemoryMRARedundancySetObject::_copy(const MemoryMRARedundancySetObject& other)
{
    _values = other._values;
}

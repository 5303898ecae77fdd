/*
 * Gives the OS memory value copy semantics. The logger constructor extends the source and logs,
 * the default one stays silent, and copies take only the values.
 */
#include "MemoryMRAOsMemoryObject.h"

MemoryMRAOsMemoryObject::MemoryMRAOsMemoryObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryMRAOsMemoryObject");
    _logger.info("cxtor()");
}

MemoryMRAOsMemoryObject::MemoryMRAOsMemoryObject() = default;

MemoryMRAOsMemoryObject::MemoryMRAOsMemoryObject(const MemoryMRAOsMemoryObject& other)
{
    _copy(other);
}

MemoryMRAOsMemoryObject& MemoryMRAOsMemoryObject::operator=(const MemoryMRAOsMemoryObject& other)
{
    if (this != &other)
        _copy(other);
    return *this;
}

MemoryMRAOsMemoryObject::~MemoryMRAOsMemoryObject() = default;

void MemoryMRAOsMemoryObject::_copy(const MemoryMRAOsMemoryObject& other)
{
    _values = other._values;
}

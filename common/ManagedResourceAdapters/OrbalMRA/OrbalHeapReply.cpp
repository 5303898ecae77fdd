/*
 * Manages one heap reply block and its size. Copying fills this block from another's through
 * bmic_copy_var_struct_pointer, adopt and reset free the old block, and the destructor frees it
 * with free.
 */
#include "OrbalHeapReply.h"

#include "bmic_replies.h"

#include <cstdlib>
#include <new>

OrbalHeapReply::OrbalHeapReply(const OrbalHeapReply& other)
{
    if (copyFrom(other) != 0)
        throw std::bad_alloc();
}

OrbalHeapReply& OrbalHeapReply::operator=(const OrbalHeapReply& other)
{
    if (this != &other && copyFrom(other) != 0)
        throw std::bad_alloc();
    return *this;
}

OrbalHeapReply::~OrbalHeapReply()
{
    std::free(_data);
}

int OrbalHeapReply::copyFrom(const OrbalHeapReply& other)
{
    if (this == &other)
        return 0;
    return bmic_copy_var_struct_pointer(&_data, &_size, other._data, other._size);
}

void OrbalHeapReply::reset()
{
    adopt(nullptr, 0);
}

void OrbalHeapReply::adopt(void* data, uint64_t size)
{
    if (data != _data)
        std::free(_data);
    _data = data;
    // A null block always gets size zero.
    _size = data != nullptr ? size : 0;
}

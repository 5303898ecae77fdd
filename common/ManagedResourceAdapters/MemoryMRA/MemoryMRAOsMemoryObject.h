// The memory the operating system sees, as one extent of one-byte blocks:
// what MemoryOsMemoryMRA hands out by copy. Copies take every field with its
// presence, never the logger.
#ifndef QDT_MEMORY_MRA_OS_MEMORY_OBJECT_H
#define QDT_MEMORY_MRA_OS_MEMORY_OBJECT_H

#include <string>
#include <vector>

#include "Logger.h"
#include "MemoryDataFields.h"

// (type, name), in declaration order.
#define QDT_MEMORY_OS_MEMORY_VALUES(V)                                                                               \
    V(unsigned short, Access)                  /* CIM: 3 read/write */                                            \
    V(unsigned long, BlockSize)                /* bytes per block */                                              \
    V(unsigned long, ConsumableBlocks)                                                                           \
    V(unsigned long, EndingAddress)            /* kilobytes */                                                    \
    V(unsigned short, HealthState)             /* CIM: 5 OK, 10 degraded, 0 unknown */                            \
    V(unsigned long, NumberOfBlocks)           /* the size in bytes */                                            \
    V(bool, Primordial)                                                                                          \
    V(std::string, Purpose)                                                                                      \
    V(bool, SequentialAccess)                                                                                    \
    V(unsigned long, StartingAddress)                                                                            \
    V(bool, Volatile)

#define QDT_MEMORY_OS_MEMORY_LISTS(L)                                                                                \
    L(unsigned short, OperationalStatus)       /* CIM: 2 OK, 3 degraded, 0 unknown */                             \
    L(std::string, StatusDescriptions)

class MemoryMRAOsMemoryObject {
public:
    // Logs "cxtor()" under the caller's source and ":MemoryMRAOsMemoryObject".
    explicit MemoryMRAOsMemoryObject(Logger& logger);
    // Without a logger of its own and without the line.
    MemoryMRAOsMemoryObject();
    MemoryMRAOsMemoryObject(const MemoryMRAOsMemoryObject& other);
    MemoryMRAOsMemoryObject& operator=(const MemoryMRAOsMemoryObject& other);
    ~MemoryMRAOsMemoryObject();

    QDT_MEMORY_OS_MEMORY_VALUES(QDT_MEMORY_VALUE_ACCESSORS)
    QDT_MEMORY_OS_MEMORY_LISTS(QDT_MEMORY_LIST_ACCESSORS)

    // Nothing to write.
    void logData() const {}

    // Every value and list of the other object; the logger stays.
    void _copy(const MemoryMRAOsMemoryObject& other);

private:
    Logger _logger;
    struct Values {
        QDT_MEMORY_OS_MEMORY_VALUES(QDT_MEMORY_VALUE_MEMBER)
        QDT_MEMORY_OS_MEMORY_LISTS(QDT_MEMORY_LIST_MEMBER)
    } _values;
};

#endif

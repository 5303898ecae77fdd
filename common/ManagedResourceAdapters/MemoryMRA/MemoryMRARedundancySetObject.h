// How the server protects its memory: the protection modes it supports, the
// one configured and the one in force, the redundancy status and the memory
// totals. What MemoryRedundancySetMRA hands out by copy; copies take every
// field with its presence, never the logger.
#ifndef QDT_MEMORY_MRA_REDUNDANCY_SET_OBJECT_H
#define QDT_MEMORY_MRA_REDUNDANCY_SET_OBJECT_H

#include <string>
#include <vector>

#include "Logger.h"
#include "MemoryDataFields.h"

// (type, name), in declaration order.
#define QDT_MEMORY_REDUNDANCY_VALUES(V)                                                                              \
    V(unsigned int, AvailableMemory)           /* megabytes usable under the current protection */                \
    V(std::string, CurrentConfiguration)       /* the protection mode in force */                                 \
    V(unsigned int, OperatingSpeed)                                                                              \
    V(unsigned short, RedundancyStatus)        /* CIM: 2 fully redundant, 3 degraded */                           \
    V(std::string, TargetConfiguration)        /* the configured protection mode */                               \
    V(unsigned int, TotalMemory)               /* megabytes installed */

#define QDT_MEMORY_REDUNDANCY_LISTS(L)                                                                               \
    L(std::string, ConfigurationsAvailable)    /* the modes the platform supports */                              \
    L(std::string, OtherTypeOfSet)             /* only with TypeOfSet 1 */                                        \
    L(unsigned short, TypeOfSet)               /* CIM type of set of the current mode */

class MemoryMRARedundancySetObject {
public:
    // Logs "cxtor()" under the caller's source and ":MemoryMRARedundancySetObject".
    explicit MemoryMRARedundancySetObject(Logger& logger);
    // Without a logger of its own and without the line.
    MemoryMRARedundancySetObject();
    MemoryMRARedundancySetObject(const MemoryMRARedundancySetObject& other);
    MemoryMRARedundancySetObject& operator=(const MemoryMRARedundancySetObject& other);
    ~MemoryMRARedundancySetObject();

    QDT_MEMORY_REDUNDANCY_VALUES(QDT_MEMORY_VALUE_ACCESSORS)
    QDT_MEMORY_REDUNDANCY_LISTS(QDT_MEMORY_LIST_ACCESSORS)

    // Nothing to write.
    void logData() const {}

    // Every value and list of the other object; the logger stays.
    void _copy(const MemoryMRARedundancySetObject& other);

private:
    Logger _logger;
    struct Values {
        QDT_MEMORY_REDUNDANCY_VALUES(QDT_MEMORY_VALUE_MEMBER)
        QDT_MEMORY_REDUNDANCY_LISTS(QDT_MEMORY_LIST_MEMBER)
    } _values;
};

#endif

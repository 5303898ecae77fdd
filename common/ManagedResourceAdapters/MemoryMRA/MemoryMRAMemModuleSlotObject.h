// One DIMM socket and the module in it, if any: what the board-slot adapter
// hands out inside each board. A plain value: copies take every field with
// its presence, never the logger.
#ifndef QDT_MEMORY_MRA_MEM_MODULE_SLOT_OBJECT_H
#define QDT_MEMORY_MRA_MEM_MODULE_SLOT_OBJECT_H

#include <string>
#include <vector>

#include "Logger.h"
#include "MemoryDataFields.h"
#include "PhysicalPackageValues.h"
#include "kabmc.h"

// The socket's and the module's values, (type, name), in declaration order.
#define QDT_MEMORY_MODULE_VALUES(V)                                                                                  \
    V(std::string, BankLabel)                  /* socket label: device and bank locator */                        \
    V(unsigned long, Capacity)                 /* megabytes; 0 for an empty socket */                             \
    V(unsigned short, DataWidth)               /* bits */                                                         \
    V(unsigned short, FormFactor)              /* CIM form factor */                                              \
    V(unsigned short, HealthState)                                                                               \
    V(unsigned int, InterleavePosition)                                                                          \
    V(std::string, Manufacturer)                                                                                 \
    V(unsigned short, MemoryType)              /* CIM memory type */                                              \
    V(std::string, PartNumber)                                                                                   \
    V(unsigned int, PositionInRow)                                                                               \
    V(QDT::removalConditions, RemovalConditions)                                                                 \
    V(std::string, SerialNumber)                                                                                 \
    V(unsigned int, Speed)                     /* cycle time, nanoseconds */                                      \
    V(unsigned int, MaxMemSpeed)               /* clock, MHz */                                                   \
    V(unsigned int, ConfiguredSpeed)                                                                             \
    V(unsigned short, TotalWidth)              /* bits, data and ECC */                                           \
    V(unsigned char, ProcNumber)               /* processor the socket belongs to */                              \
    V(unsigned short, ConnectorLayout)                                                                           \
    V(unsigned short, SlotHealthState)                                                                           \
    V(physloc_t, SlotPhysLoc)                  /* the socket's location, sub-kind 9 */

#define QDT_MEMORY_MODULE_LISTS(L)                                                                                   \
    L(unsigned short, OperationalStatus)                                                                         \
    L(std::string, StatusDescriptions)                                                                           \
    L(unsigned char, Spd)                      /* the module's raw SPD bytes */                                   \
    L(unsigned short, SlotOperationalStatus)                                                                     \
    L(std::string, SlotStatusDescriptions)

class MemoryMRAMemModuleSlotObject {
public:
    // Logs "cxtor()" under the caller's source and ":MemoryMRAMemModuleSlotObject".
    explicit MemoryMRAMemModuleSlotObject(Logger& logger);
    // Without a logger of its own and without the line.
    MemoryMRAMemModuleSlotObject();
    MemoryMRAMemModuleSlotObject(const MemoryMRAMemModuleSlotObject& other);
    MemoryMRAMemModuleSlotObject& operator=(const MemoryMRAMemModuleSlotObject& other);
    ~MemoryMRAMemModuleSlotObject();

    QDT_MEMORY_MODULE_VALUES(QDT_MEMORY_VALUE_ACCESSORS)
    QDT_MEMORY_MODULE_LISTS(QDT_MEMORY_LIST_ACCESSORS)

    // A module is there when the capacity is present and not 0. Always 0.
    int isPopulated(bool& populated) const;
    // The module's own location: the socket's with sub-kind 4.
    int getPhysLoc(physloc_t& out) const;
    int getSlotPhysLoc(std::string& out) const;
    // Byte 2, or byte 2 * 16 + byte 1 when byte 1 is set.
    int getSocketNumber(unsigned short& out) const;
    // The board number: byte 3, or byte 4 * 10 + byte 3 when byte 4 is set;
    // 1 when byte 3 is not set.
    int getSlotNumber(unsigned char& out) const;
    // Write byte 3 or byte 2 of the socket location (a new one when absent).
    void setSlotNumber(unsigned char number);
    void setSocketNumber(unsigned short number);

    // A dump to standard output, one line per present value.
    void logData() const;

    // Every value and list of the other object; the logger stays.
    void _copy(const MemoryMRAMemModuleSlotObject& other);

private:
    physloc_t _socketLocationOrNew() const;

    Logger _logger;
    struct Values {
        QDT_MEMORY_MODULE_VALUES(QDT_MEMORY_VALUE_MEMBER)
        QDT_MEMORY_MODULE_LISTS(QDT_MEMORY_LIST_MEMBER)
    } _values;
};

#endif

// One memory board in its board slot, with the DIMM sockets it holds: what
// MemoryBoardSlotMRA hands out by copy. A plain value: copies take every
// field with its presence and the whole socket list, never the logger.
#ifndef QDT_MEMORY_MRA_MEM_BOARD_SLOT_OBJECT_H
#define QDT_MEMORY_MRA_MEM_BOARD_SLOT_OBJECT_H

#include <string>
#include <vector>

#include "Logger.h"
#include "MemoryDataFields.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "PhysicalPackageValues.h"
#include "kabmc.h"

// The board's and its slot's values, (type, name), in declaration order.
#define QDT_MEMORY_BOARD_VALUES(V)                                                                                   \
    V(unsigned short, ConnectorLayout)                                                                           \
    V(unsigned short, SlotHealthState)                                                                           \
    V(physloc_t, SlotPhysLoc)                  /* the slot's location, sub-kind 0xA */                            \
    V(int, AvailableMemory)                    /* megabytes */                                                    \
    V(unsigned short, HealthState)                                                                               \
    V(bool, HostingBoard)                      /* the system board */                                             \
    V(unsigned short, Locked)                                                                                    \
    V(QDT::packageType, PackageType)                                                                             \
    V(std::string, PartNumber)                                                                                   \
    V(QDT::removalConditions, RemovalConditions)                                                                 \
    V(std::string, SerialNumber)                                                                                 \
    V(unsigned char, ProcNumber)               /* processor the board's memory belongs to */                      \
    V(int, TotalMemory)                        /* megabytes installed */

#define QDT_MEMORY_BOARD_LISTS(L)                                                                                    \
    L(unsigned short, SlotOperationalStatus)                                                                     \
    L(std::string, SlotStatusDescriptions)                                                                       \
    L(unsigned short, OperationalStatus)                                                                         \
    L(std::string, StatusDescriptions)

class MemoryMRAMemBoardSlotObject {
public:
    // The board's sockets in the order added; the providers read it directly.
    std::vector<MemoryMRAMemModuleSlotObject> sockets;

    // Logs "cxtor()" under the caller's source and ":MemoryMRAMemBoardSlotObject".
    explicit MemoryMRAMemBoardSlotObject(Logger& logger);
    // Without a logger of its own and without the line.
    MemoryMRAMemBoardSlotObject();
    MemoryMRAMemBoardSlotObject(const MemoryMRAMemBoardSlotObject& other);
    MemoryMRAMemBoardSlotObject& operator=(const MemoryMRAMemBoardSlotObject& other);
    ~MemoryMRAMemBoardSlotObject();

    QDT_MEMORY_BOARD_VALUES(QDT_MEMORY_VALUE_ACCESSORS)
    QDT_MEMORY_BOARD_LISTS(QDT_MEMORY_LIST_ACCESSORS)

    // The number of sockets. Always 0.
    int getNumberOfSockets(int& out) const;
    // The board's own location: the slot's with sub-kind 2.
    int getPhysLoc(physloc_t& out) const;
    int getPhysLoc(std::string& out) const;
    int getSlotPhysLoc(std::string& out) const;
    // Byte 3 of the slot location, or byte 4 * 10 + byte 3 when byte 4 is
    // set; 1 when there is no location or byte 3 is not set.
    int getNumber(unsigned short& out) const;
    // Byte 3 of the slot location (a new one when absent); 255 changes nothing.
    void setNumber(unsigned short number);

    // Adds a socket (see the adapter's rules: an empty socket when capacity
    // is 0) and points at it; the pointer holds until the next socket is added.
    MemoryMRAMemModuleSlotObject* _addMemoryModule(physloc_t location, std::string bankLabel, unsigned long capacity,
                                                   unsigned short memoryType, unsigned short formFactor,
                                                   unsigned short dataWidth, unsigned short totalWidth,
                                                   std::string manufacturer, std::string partNumber,
                                                   std::string serialNumber, unsigned short healthState,
                                                   const std::vector<unsigned short>& operationalStatus,
                                                   const std::vector<std::string>& statusDescriptions);
    // The first socket whose location matches `location` read as a socket's.
    bool _getDIMMSocketPtr(physloc_t location, MemoryMRAMemModuleSlotObject** out);
    // Writes the blade (byte 4) or cabinet (byte 7) number into the slot's and
    // every socket's location; one without a location keeps none, with a warning.
    void _physlocAddBladeOrCabInfo(bool isBlade, unsigned char number);

    // A dump to standard output: the board's lines, then every socket's.
    void logData() const;

    // Every value, list and the socket list of the other object; the logger stays.
    void _copy(const MemoryMRAMemBoardSlotObject& other);

private:
    Logger _logger;
    struct Values {
        QDT_MEMORY_BOARD_VALUES(QDT_MEMORY_VALUE_MEMBER)
        QDT_MEMORY_BOARD_LISTS(QDT_MEMORY_LIST_MEMBER)
    } _values;
};

#endif

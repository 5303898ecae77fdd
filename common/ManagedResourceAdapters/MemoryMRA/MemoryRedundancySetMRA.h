// How the server protects its memory (Quorvel Memory Guard), as at most one
// redundancy set: read from the firmware's memory service in the constructor;
// without the service there is none. The provider walks it with
// getFirstData/getNextData or by index.
#ifndef QDT_MEMORY_REDUNDANCY_SET_MRA_H
#define QDT_MEMORY_REDUNDANCY_SET_MRA_H

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryMRARedundancySetObject.h"
#include "OwnedListWalk.h"
#include "ResMemory.h"

class MemoryRedundancySetMRA {
public:
    explicit MemoryRedundancySetMRA(Logger& logger);
    ~MemoryRedundancySetMRA();
    MemoryRedundancySetMRA(const MemoryRedundancySetMRA&) = delete;
    MemoryRedundancySetMRA& operator=(const MemoryRedundancySetMRA&) = delete;

    // The firmware path when its service is loaded, else none. Each starts
    // from an empty list and answers whether it left a set.
    bool RebuildList();
    bool RebuildListZOZ();
    bool RebuildListNonZOZ();

    unsigned int GetCount() const;
    // Set i, i below GetCount(); the reference holds until the next rebuild.
    MemoryMRARedundancySetObject& operator[](unsigned int i);

    // 0 with a copy of the first or next set, 2 when none is left. The flag is not used.
    int getFirstData(bool unused, MemoryMRARedundancySetObject& out);
    int getNextData(bool unused, MemoryMRARedundancySetObject& out);
    // Nothing can be set: 0.
    int commitSet(AbstractMRADataObject& data);

private:
    void _clear();
    bool _finish();
    // The set of one configuration and status; false when the service gave neither.
    bool _read(ResMemory& service, MemoryMRARedundancySetObject& set);

    QDT::OwnedListWalk<MemoryMRARedundancySetObject> _sets;
    Logger _logger;
    bool _hasData = false;
};

#endif

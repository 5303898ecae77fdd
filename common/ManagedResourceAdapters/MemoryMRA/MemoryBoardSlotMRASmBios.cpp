// The paths for servers without the firmware's memory service. SMBIOS and
// the BMC's FRU records are not read yet: the list stays empty, and the
// provider serves no boards there.
#include "MemoryBoardSlotMRA.h"

bool MemoryBoardSlotMRA::RebuildListNonCRUx86()
{
    _logger.info("MemoryBoardSlotMRA: Entering RebuildListNonCRUx86 ");
    _clear();
    return _finish();
}

bool MemoryBoardSlotMRA::RebuildListNonZOZ()
{
    _clear();
    return _finish();
}

bool MemoryBoardSlotMRA::RebuildListBMC()
{
    _logger.info("Entering RebuildList (BMC)");
    _memBoardSlots.rewind();
    return _bmc.acquire() == 0;
}

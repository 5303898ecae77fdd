#include "DmiQKZServerSystemId.h"

DmiQKZServerSystemId::DmiQKZServerSystemId(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ Server System ID";
}

void DmiQKZServerSystemId::decode()
{
    // Only the one layout the firmware is known to write.
    if (length != 5)
        return;
    serverIdStringHandle = _u8(4);
    _takeString(4, serverSystemIdStr);
}

void DmiQKZServerSystemId::print()
{
    _printHeader();
    _printNumber("Server ID String", serverIdStringHandle);
    _printText("Server System ID", serverSystemIdStr);
}

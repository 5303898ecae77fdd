#include "DmiQKZVirtualID.h"

DmiQKZVirtualID::DmiQKZVirtualID(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ Virtual ID";
}

void DmiQKZVirtualID::decode()
{
    if (_has(4, 16))
        virtualUuid = _uuidText(4);
    if (_has(20)) {
        // The firmware pads the serial number; only the part before the first blank counts.
        const std::string text = _toString(_u8(20));
        virtualSerialNumber = text.substr(0, text.find(' '));
    }
}

void DmiQKZVirtualID::print()
{
    _printHeader();
    _printText("Virtual Serial Number", virtualSerialNumber);
    _printText("Virtual UUID", virtualUuid);
}

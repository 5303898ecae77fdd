#include "ComputerSystemChassisMRADataObject.h"

#include "DmiChassis.h"

ComputerSystemChassisMRADataObject::ComputerSystemChassisMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("ComputerSystemChassisMRADataObject");
    _logger.info("cxtor()");
    _initialize();
}

ComputerSystemChassisMRADataObject::~ComputerSystemChassisMRADataObject()
{
    _logger.info("dxtor()");
}

void ComputerSystemChassisMRADataObject::_initialize()
{
    _manufacturer.clear();
    _chassisTypeNumber = 0;
    _chassisTypeText.clear();
    _chassisSerialNumber.clear();
    _oemInformation = 0;
    _chassisProductID.clear();
    _chassisProductName.clear();
    _chassisVersion.clear();
    _chassisSKUNumber.clear();
}

void ComputerSystemChassisMRADataObject::_readChassisInfo(DmiChassis* chassis)
{
    _manufacturer = chassis->manufacturer;
    // The reader has already removed the lock bit; the type is not translated.
    _chassisTypeNumber = chassis->chassisType & 0x7F;
    _chassisTypeText = chassis->chassisTypeText;
    _chassisSerialNumber = chassis->serialNumber;
    _oemInformation = chassis->oemDefined;
    // The firmware names the chassis product by its version text; no product ID.
    _chassisProductName = chassis->version;
    _chassisVersion = chassis->version;
    _chassisSKUNumber = chassis->skuNumber;
}

/*
 * Builds the server product's identity from copied computer-system and blade records. The
 * constructor reads the platform flags once, _keys chooses which record and getter feed each key
 * for that platform, and getPath and getInstance both render that one key list, so the path and
 * the instance carry the same keys.
 */
#include "QDT_ServerProduct.h"

namespace QDT {

namespace {

const char* const ServerProductClassName = "QDT_ServerProduct";

}  // namespace

QDT_ServerProduct::QDT_ServerProduct(Logger& logger, const std::string& nameSpace,
                                     const ComputerSystemMRADataObject& systemData,
                                     const ComputerSystemChassisMRADataObject& bladeData, unsigned repeatPosition)
    : _nameSpace(nameSpace), _systemData(systemData), _bladeData(bladeData), _repeatPosition(repeatPosition)
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + ServerProductClassName);
    _logger.info("cxtor()");
    // A failed read leaves the flag at its false default, and with both flags false _keys takes
    // its last branch; later changes to the source data cannot move this object to another branch.
    _systemData.get_isTalvoren(_isTalvoren);
    _systemData.get_isBrisvale(_isBrisvale);
}

QDT_ServerProduct::~QDT_ServerProduct()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ServerProduct::getClassName()
{
    return ServerProductClassName;
}

ProductKeys QDT_ServerProduct::_keys() const
{
    using System = ComputerSystemMRADataObject;
    using Blade = ComputerSystemChassisMRADataObject;
    // The order of add calls is the key order: Vendor, Name, SKUNumber, IdentifyingNumber and
    // Version, as the tests' path strings show.
    ProductKeys keys;
    keys.add("Vendor", _systemData, &System::getManufacturer);
    if (_isTalvoren) {
        // The blade record's version text is its product name.
        keys.add("Name", _bladeData, &Blade::getChassisVersion);
        keys.add("SKUNumber", _bladeData, &Blade::getChassisSKUNumber);
        keys.add("IdentifyingNumber", _bladeData, &Blade::getChassisSerialNumber);
        keys.add("Version", _bladeData, &Blade::getChassisVersion);
        // The suffix goes after the serial already added: position 2 and serial "SAME" give
        // "SAME-2", while 0 adds nothing.
        if (_repeatPosition != 0)
            keys.append("IdentifyingNumber", "-" + std::to_string(_repeatPosition));
    } else if (_isBrisvale) {
        // This branch adds no SKUNumber, so Brisvale paths have four keys.
        keys.add("Name", _systemData, &System::getSystemProductName);
        keys.add("IdentifyingNumber", _systemData, &System::getSystemSerialNumber);
        keys.add("Version", _systemData, &System::getSystemHWVersion);
    } else {
        keys.add("Name", _systemData, &System::getSystemProductName);
        keys.add("SKUNumber", _systemData, &System::getSystemSKUNumber);
        // The serial number on the chassis, not the system's.
        keys.add("IdentifyingNumber", _systemData, &System::getChassisSerialNumber);
        keys.add("Version", _systemData, &System::getSystemHWVersion);
    }
    return keys;
}

CmpiCpp::CmpiObjectPath QDT_ServerProduct::getPath()
{
    // The keys are rebuilt on each call from the copies taken at construction.
    return _keys().path(_nameSpace, ServerProductClassName);
}

CmpiCpp::CmpiInstance QDT_ServerProduct::getInstance()
{
    return _keys().instance(_nameSpace, ServerProductClassName);
}

}  // namespace QDT

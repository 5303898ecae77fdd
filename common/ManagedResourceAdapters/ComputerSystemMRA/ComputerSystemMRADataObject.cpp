/*
 * Builds the computer-system data object, sets its defaults and gives the fixed answers that need
 * no reading. Both constructors end in _initialize, so a fresh object reads as placeholders until
 * the adapter's getFirstData fills it. The root given to the second constructor is prepended to
 * the absolute paths the object reads.
 */
#include "ComputerSystemMRADataObject.h"

// An empty root leaves every path exactly as written.
ComputerSystemMRADataObject::ComputerSystemMRADataObject(Logger& logger)
    : ComputerSystemMRADataObject(logger, std::string())
{
}

ComputerSystemMRADataObject::ComputerSystemMRADataObject(Logger& logger, const std::string& root)
    : _logger(logger), _root(root)
{
    // Trailing slashes would double the separator of the absolute paths.
    while (!_root.empty() && _root.back() == '/')
        _root.pop_back();
    // Log lines from this object carry ":ComputerSystemMRADataObject" after the caller's source.
    _logger.appendLogSource(":");
    _logger.appendLogSource("ComputerSystemMRADataObject");
    _logger.info("cxtor()");
    _initialize();
}

ComputerSystemMRADataObject::~ComputerSystemMRADataObject()
{
    _logger.info("dxtor()");
}

void ComputerSystemMRADataObject::_initialize()
{
    // The owner fields and the asset tag start as "not set" rather than empty, so a reader sees
    // the placeholder until a setter runs.
    const std::string notSet = "not set";
    _primaryOwnerName = notSet;
    _primaryOwnerContact = notSet;
    _primaryOwnerPager = notSet;
    _secondaryOwnerName = notSet;
    _secondaryOwnerContact = notSet;
    _secondaryOwnerPager = notSet;
    _systemUUID.clear();
    _systemSerialNumber.clear();
    _systemVirtualUUID.clear();
    _systemVirtualSerialNumber.clear();
    // TPM status 1 also stands for "no record read yet".
    _tpmStatus = static_cast<TPMStatusEnum>(1);
    _systemProductName.clear();
    _systemProductID.clear();
    _systemHWVersion.clear();
    _systemMACAddress.clear();
    _manufacturer.clear();
    _systemAssetTag = notSet;
    // The correlatable id starts with its own placeholder text.
    _systemCorrelatableId = "Correlatable ID Not Defined";
    _canSystemBeReset = false;
    _hostOSName.clear();
    _hostOSDescription.clear();
    _hostOSVersion.clear();
    _biosVersion.clear();
    _biosReleaseDate.clear();
    _chassisTypeNumber = 0;
    _chassisTypeText.clear();
    _shutdownCause = static_cast<shutdownCauseEnum>(0);
    _postErrOccurred = false;
    _postErrorCodes.clear();
    _postErrorMessages.clear();
    _lastBootTime = 0;
    // The partition number is the text "0" here, not an empty string.
    _partitionNumber = "0";
    _familyName.clear();
    _isTalvoren = false;
    _isBrisvale = false;
    _chassisSerialNumber.clear();
    _systemSKUNumber.clear();
}

int ComputerSystemMRADataObject::getOSType(operatingSystemEnum& type)
{
    // A fixed answer: nothing is read from the machine.
    type = static_cast<operatingSystemEnum>(2);
    return 0;
}

int ComputerSystemMRADataObject::getOtherTypeDescription(std::string& description)
{
    description.clear();
    return 1;
}

// The value is ignored, so the boot time kept by getLastBootUpTime is never changed from here.
int ComputerSystemMRADataObject::setLastBootUpTime(long)
{
    return 3;
}

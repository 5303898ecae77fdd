// What the computer-system adapter learns about the server: one record for
// the whole computer system. A caller builds it on its own logger, hands it
// to ComputerSystemMRA::getFirstData and reads it through the getters. The
// operating-system caption, the last boot time and the operating-system kind
// are answered by the object itself when asked.
#ifndef QDT_COMPUTER_SYSTEM_MRA_DATA_OBJECT_H
#define QDT_COMPUTER_SYSTEM_MRA_DATA_OBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"

// Values only: 1 to 4, the TPM state from the server's OEM TPM record; 1 also
// before any record was read.
enum TPMStatusEnum : int32_t {};
// Values only: 0 no cause known; reboot after 1 a Lazarel Server Restart,
// 2 a thermal shutdown, 3 a fan-failure shutdown, 4 a VRM-failure shutdown.
enum shutdownCauseEnum : int32_t {};
// Values only: 1 and 2 are the kinds alerts tell apart; 2 is Linux.
enum operatingSystemEnum : int32_t {};

// A getter copies the member out, a setter stores it; both answer 0.
#define QDT_CS_FIELD(getter, setter, Type, member)       \
    int getter(Type& value) const                        \
    {                                                    \
        value = member;                                  \
        return 0;                                        \
    }                                                    \
    int setter(const Type& value)                        \
    {                                                    \
        member = value;                                  \
        return 0;                                        \
    }

class ComputerSystemMRADataObject {
public:
    explicit ComputerSystemMRADataObject(Logger& logger);
    // Test seam: the release files and "/var/run/utmp" are read below `root`.
    ComputerSystemMRADataObject(Logger& logger, const std::string& root);
    ComputerSystemMRADataObject(const ComputerSystemMRADataObject&) = default;
    ComputerSystemMRADataObject& operator=(const ComputerSystemMRADataObject&) = default;
    virtual ~ComputerSystemMRADataObject();

    QDT_CS_FIELD(getPrimaryOwnerName, setPrimaryOwnerName, std::string, _primaryOwnerName)
    QDT_CS_FIELD(getPrimaryOwnerContact, setPrimaryOwnerContact, std::string, _primaryOwnerContact)
    QDT_CS_FIELD(getPrimaryOwnerPager, setPrimaryOwnerPager, std::string, _primaryOwnerPager)
    QDT_CS_FIELD(getSecondaryOwnerName, setSecondaryOwnerName, std::string, _secondaryOwnerName)
    QDT_CS_FIELD(getSecondaryOwnerContact, setSecondaryOwnerContact, std::string, _secondaryOwnerContact)
    QDT_CS_FIELD(getSecondaryOwnerPager, setSecondaryOwnerPager, std::string, _secondaryOwnerPager)
    QDT_CS_FIELD(getSystemUUID, setSystemUUID, std::string, _systemUUID)
    QDT_CS_FIELD(getSystemSerialNumber, setSystemSerialNumber, std::string, _systemSerialNumber)
    QDT_CS_FIELD(getSystemVirtualUUID, setSystemVirtualUUID, std::string, _systemVirtualUUID)
    QDT_CS_FIELD(getSystemVirtualSerialNumber, setSystemVirtualSerialNumber, std::string,
                 _systemVirtualSerialNumber)
    QDT_CS_FIELD(getTPMStatus, setTPMStatus, TPMStatusEnum, _tpmStatus)
    QDT_CS_FIELD(getSystemProductName, setSystemProductName, std::string, _systemProductName)
    QDT_CS_FIELD(getSystemProductID, setSystemProductID, std::string, _systemProductID)
    QDT_CS_FIELD(getSystemHWVersion, setSystemHWVersion, std::string, _systemHWVersion)
    QDT_CS_FIELD(getSystemMACAddress, setSystemMACAddress, std::string, _systemMACAddress)
    QDT_CS_FIELD(getManufacturer, setManufacturer, std::string, _manufacturer)
    QDT_CS_FIELD(getSystemAssetTag, setSystemAssetTag, std::string, _systemAssetTag)
    QDT_CS_FIELD(getSystemCorrelatableId, setSystemCorrelatableId, std::string, _systemCorrelatableId)
    QDT_CS_FIELD(canSystemBeReset, setCanSystemBeReset, bool, _canSystemBeReset)
    QDT_CS_FIELD(getHostOSName, setHostOSName, std::string, _hostOSName)
    QDT_CS_FIELD(getHostOSDescription, setHostOSDescription, std::string, _hostOSDescription)
    QDT_CS_FIELD(getHostOSVersion, setHostOSVersion, std::string, _hostOSVersion)
    QDT_CS_FIELD(getBiosVersion, setBiosVersion, std::string, _biosVersion)
    QDT_CS_FIELD(getBiosReleaseDate, setBiosReleaseDate, std::string, _biosReleaseDate)
    QDT_CS_FIELD(getChassisType, setChassisType, int, _chassisTypeNumber)
    QDT_CS_FIELD(getChassisType, setChassisType, std::string, _chassisTypeText)
    QDT_CS_FIELD(getShutdownCause, setShutdownCause, shutdownCauseEnum, _shutdownCause)
    QDT_CS_FIELD(getPostErrOccurred, setPostErrOccurred, bool, _postErrOccurred)
    QDT_CS_FIELD(getPostErrorCodes, setPostErrorCodes, std::vector<unsigned char>, _postErrorCodes)
    QDT_CS_FIELD(getPostErrorMessages, setPostErrorMessages, std::vector<std::string>, _postErrorMessages)
    QDT_CS_FIELD(getPartitionNumber, setPartitionNumber, std::string, _partitionNumber)
    QDT_CS_FIELD(getFamilyName, setFamilyName, std::string, _familyName)
    QDT_CS_FIELD(get_isTalvoren, set_isTalvoren, bool, _isTalvoren)
    QDT_CS_FIELD(get_isBrisvale, set_isBrisvale, bool, _isBrisvale)
    QDT_CS_FIELD(getChassisSerialNumber, setChassisSerialNumber, std::string, _chassisSerialNumber)

    int getSystemSKUNumber(std::string& value) const
    {
        value = _systemSKUNumber;
        return 0;
    }
    // Takes a non-const text, as its callers were written against.
    int setSystemSKUNumber(std::string& value)
    {
        _systemSKUNumber = value;
        return 0;
    }

    // Always 2 (Linux), status 0.
    int getOSType(operatingSystemEnum& type);
    // No description: the empty text and status 1.
    int getOtherTypeDescription(std::string& description);
    // The distribution's name line from its release file, read on every call:
    // 0 when found, 3 (caption unchanged) when not.
    int getHostOSCaption(std::string& caption);
    // The last boot in seconds since the epoch, from "/var/run/utmp" and then
    // kept: 0 when known, 1 (output unchanged) when not.
    int getLastBootUpTime(long& seconds);
    // Not supported: 3, nothing stored.
    int setLastBootUpTime(long seconds);

private:
    void _initialize();
    std::string _path(const char* absolute) const { return _root + absolute; }
    int _readRedHatCaption(const std::string& path, std::string& caption);
    int _readSuSECaption(const std::string& path, std::string& caption);

    std::string _primaryOwnerName;
    std::string _primaryOwnerContact;
    std::string _primaryOwnerPager;
    std::string _secondaryOwnerName;
    std::string _secondaryOwnerContact;
    std::string _secondaryOwnerPager;
    std::string _systemUUID;
    std::string _systemSerialNumber;
    std::string _systemVirtualUUID;
    std::string _systemVirtualSerialNumber;
    TPMStatusEnum _tpmStatus;
    std::string _systemProductName;
    std::string _systemProductID;
    std::string _systemHWVersion;
    std::string _systemMACAddress;
    std::string _manufacturer;
    std::string _systemAssetTag;
    std::string _systemCorrelatableId;
    bool _canSystemBeReset;
    std::string _hostOSName;
    std::string _hostOSDescription;
    std::string _hostOSVersion;
    std::string _biosVersion;
    std::string _biosReleaseDate;
    Logger _logger;
    int32_t _chassisTypeNumber;
    std::string _chassisTypeText;
    shutdownCauseEnum _shutdownCause;
    bool _postErrOccurred;
    std::vector<unsigned char> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    int64_t _lastBootTime;
    std::string _partitionNumber;
    std::string _familyName;
    bool _isTalvoren;
    bool _isBrisvale;
    std::string _chassisSerialNumber;
    std::string _systemSKUNumber;
    std::string _root;
};

#undef QDT_CS_FIELD

#endif

// One SMBIOS chassis record of the server, as the computer-system adapter
// hands it out on Talvoren and Brisvale servers.
#ifndef QDT_COMPUTER_SYSTEM_CHASSIS_MRA_DATA_OBJECT_H
#define QDT_COMPUTER_SYSTEM_CHASSIS_MRA_DATA_OBJECT_H

#include <string>

#include "Logger.h"

// A forward declaration is enough, since only a pointer appears here.
class DmiChassis;

class ComputerSystemChassisMRADataObject {
public:
    explicit ComputerSystemChassisMRADataObject(Logger& logger);
    ComputerSystemChassisMRADataObject(const ComputerSystemChassisMRADataObject&) = default;
    ComputerSystemChassisMRADataObject& operator=(const ComputerSystemChassisMRADataObject&) = default;
    virtual ~ComputerSystemChassisMRADataObject();

    // Every getter copies its member and returns 0; none reports failure. A field that
    // _readChassisInfo() never sets, such as the product ID, reads back as the empty text
    // _initialize() left.
    int getManufacturer(std::string& value) const { return _get(_manufacturer, value); }
    int getChassisSerialNumber(std::string& value) const { return _get(_chassisSerialNumber, value); }
    int getChassisProductID(std::string& value) const { return _get(_chassisProductID, value); }
    int getChassisProductName(std::string& value) const { return _get(_chassisProductName, value); }
    // Two overloads: the number masked to 7 bits, or the reader's text for the type.
    int getChassisType(int& value) const { return _get(_chassisTypeNumber, value); }
    int getChassisType(std::string& value) const { return _get(_chassisTypeText, value); }
    int getChassisVersion(std::string& value) const { return _get(_chassisVersion, value); }
    int getChassisOEMInformation(unsigned int& value) const { return _get(_oemInformation, value); }
    int getChassisSKUNumber(std::string& value) const { return _get(_chassisSKUNumber, value); }

private:
    // ComputerSystemMRAx86 fills the record through the private _readChassisInfo().
    friend class ComputerSystemMRAx86;

    // T is deduced from both arguments, so the out parameter must have exactly the member's type;
    // a long& for the type number would not compile.
    template <typename T> static int _get(const T& member, T& value)
    {
        value = member;
        return 0;
    }
    void _initialize();
    // Fills the record from one decoded SMBIOS chassis structure.
    void _readChassisInfo(DmiChassis* chassis);

    // The object's own Logger, initialized from the constructor's logger, with this class's name
    // appended to its log source.
    Logger _logger;
    std::string _manufacturer;
    // 0 to 127 after the mask.
    int _chassisTypeNumber;
    std::string _chassisTypeText;
    std::string _chassisSerialNumber;
    unsigned int _oemInformation;
    std::string _chassisProductID;
    std::string _chassisProductName;
    std::string _chassisVersion;
    std::string _chassisSKUNumber;
};

#endif

// The exported storage enclosure (drive cage or SAS box) of a controller: a
// value the adapter fills from its enclosure record and hands to the provider
// in vectors. The provider matches the enclosures of two snapshots with
// compare() and the find functions, rolls the component states up with
// getOverallStatus(), and keeps the enclosure's last known paths in it.
#ifndef ORBAL_ENCLOSURE_H
#define ORBAL_ENCLOSURE_H

#include "Logger.h"
#include "OrbalLockedMembers.h"
#include "OrbalPhysicalPath.h"

#include <string>
#include <vector>

enum EnclosureStatusTypeEnum : int {
    enclosureStatusUnknown = 0,
    enclosureStatusOK = 2,
    enclosureStatusDegraded = 3,
    enclosureStatusError = 6,
};

enum EnclosureFanStatusTypeEnum : int {
    fanStatusNotDetected = 0x8000,
    fanStatusOK = 0x8001,
    fanStatusDegraded = 0x8002,
    fanStatusFailed = 0x8003,
};

enum EnclosurePowerSupplyStatusTypeEnum : int {
    powerSupplyStatusNotDetected = 0x8004,
    powerSupplyStatusNonRedundant = 0x8005,
    powerSupplyStatusRedundant = 0x8006,
    powerSupplyStatusRedundantDegraded = 0x8007,
};

enum EnclosureTempSensorStatusTypeEnum : int {
    tempSensorStatusNotDetected = 0x8008,
    tempSensorStatusOK = 0x8009,
    tempSensorStatusWarning = 0x800A,
    tempSensorStatusCritical = 0x800B,
};

enum CageDuplexLocationTypeEnum : int {
    duplexLocationNone,
    duplexLocationTop,
    duplexLocationBottom,
};

enum CageBackPlaneSpeedTypeEnum : int {
    backplaneSpeedOther,
    backplaneSpeedUltra2,
    backplaneSpeedUltra3,
    backplaneSpeedUltra320,
    backplaneSpeedSAS1,
    backplaneSpeedSAS2,
};

class OrbalEnclosure {
public:
    // Bits of the change mask compare() returns.
    enum ChangeBit : unsigned int {
        NotFound = 0x1,
        OverallStatusChanged = 0x2,
        FanStatusChanged = 0x4,
        PowerSupplyStatusChanged = 0x8,
        TempSensorStatusChanged = 0x10,
        BoxNumberChanged = 0x20,
        PathsChanged = 0x40,  // always with PathListChanged
        PathListChanged = 0x100,
    };

    // An enclosure box number no SAS box has (they are 0 to 15): the adapter
    // sets the real one on every enclosure it hands out.
    static constexpr unsigned int NoEnclosureBoxNumber = 0xFFFFFFFF;

    OrbalEnclosure();
    explicit OrbalEnclosure(Logger& logger);
    OrbalEnclosure(const OrbalEnclosure& other) = default;
    OrbalEnclosure& operator=(const OrbalEnclosure& other) = default;
    virtual ~OrbalEnclosure();

    unsigned int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    unsigned int getBoxNumber() const { return _boxNumber; }
    std::vector<std::string> getOLPorts() const { return _olPorts; }
    std::vector<OrbalPhysicalPath> getPaths() const { return _paths; }
    std::string getFWVersion() const { return _fwVersion; }
    std::string getManufacturer() const { return _manufacturer; }
    std::string getModel() const { return _model; }
    std::string getSerialNumber() const { return _serialNumber; }
    EnclosureFanStatusTypeEnum getFanStatus() const { return _fanStatus; }
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const { return _powerSupplyStatus; }
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const { return _tempSensorStatus; }
    unsigned int getDriveBays() const { return _driveBays; }
    CageDuplexLocationTypeEnum getDuplexLocation() const { return _duplexLocation; }
    CageBackPlaneSpeedTypeEnum getBackplaneSpeed() const { return _backplaneSpeed; }

    void setOLPorts(const std::vector<std::string>& ports) { _olPorts = ports; }
    void setPaths(const std::vector<OrbalPhysicalPath>& paths) { _paths = paths; }
    void setEnclosureBoxNumber(unsigned int number) { _enclosureBoxNumber = number; }
    void setBoxNumber(unsigned int number) { _boxNumber = number; }
    void setFWVersion(const std::string& version) { _fwVersion = version; }
    void setManufacturer(const std::string& manufacturer) { _manufacturer = manufacturer; }
    void setModel(const std::string& model) { _model = model; }
    void setSerialNumber(const std::string& serialNumber) { _serialNumber = serialNumber; }
    void setFanStatus(EnclosureFanStatusTypeEnum status) { _fanStatus = status; }
    void setPowerSupplyStatus(EnclosurePowerSupplyStatusTypeEnum status) { _powerSupplyStatus = status; }
    void setTempSensorStatus(EnclosureTempSensorStatusTypeEnum status) { _tempSensorStatus = status; }
    void setDriveBays(unsigned int bays) { _driveBays = bays; }
    void setDuplexLocation(CageDuplexLocationTypeEnum location) { _duplexLocation = location; }
    void setBackplaneSpeed(CageBackPlaneSpeedTypeEnum speed) { _backplaneSpeed = speed; }

    // Error for failed fans or a critical temperature, Degraded for degraded
    // fans or power redundancy or a temperature warning, else OK.
    EnclosureStatusTypeEnum getOverallStatus() const;

    // The provider's last known paths of the enclosure, under its lock.
    std::vector<OrbalPhysicalPath> getLastAllPhysicalPaths() const;
    void setLastAllPhysicalPaths(const std::vector<OrbalPhysicalPath>& paths);

    // Texts of the enumerations; a value outside a table gives "Unknown".
    static const char* OverallStatusToStr(const EnclosureStatusTypeEnum& status);
    static const char* FanStatusToStr(const EnclosureFanStatusTypeEnum& status);
    static const char* PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& status);
    static const char* TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& status);
    static const char* DuplexLocationToStr(const CageDuplexLocationTypeEnum& location);
    static const char* BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& speed);

    // Finds this enclosure in other by enclosure box number. Not found:
    // NotFound, index unchanged. Found: index is its position and the mask
    // has a ChangeBit per change. Model, serial number, firmware, ports and
    // drive bays are not compared.
    unsigned int compare(const std::vector<OrbalEnclosure>& other, unsigned int& index) const;

    // Whether the enclosure is in the vector: by serial number when it has
    // one; else the first enclosure with its enclosure box number decides,
    // by equal port lists.
    bool _OLEnclosureInVector(const std::vector<OrbalEnclosure>& enclosures) const;

private:
    struct LastValues {
        std::vector<OrbalPhysicalPath> lastAllPhysicalPaths;
    };
    OrbalLockedMembers<LastValues> _last;
    Logger _logger;
    std::vector<std::string> _olPorts;
    unsigned int _boxNumber = 0;
    std::vector<OrbalPhysicalPath> _paths;
    unsigned int _enclosureBoxNumber = NoEnclosureBoxNumber;
    std::string _fwVersion;
    std::string _manufacturer;
    std::string _model;
    std::string _serialNumber;
    EnclosureFanStatusTypeEnum _fanStatus = fanStatusNotDetected;
    EnclosurePowerSupplyStatusTypeEnum _powerSupplyStatus = powerSupplyStatusNotDetected;
    EnclosureTempSensorStatusTypeEnum _tempSensorStatus = tempSensorStatusNotDetected;
    unsigned int _driveBays = 0;
    CageDuplexLocationTypeEnum _duplexLocation = duplexLocationNone;
    CageBackPlaneSpeedTypeEnum _backplaneSpeed = backplaneSpeedOther;
};

// Index of the first enclosure with that enclosure box number, or -1.
int findEnclosureInVector(unsigned int enclosureBoxNumber, const std::vector<OrbalEnclosure>& enclosures);
// The enclosures of current not in last (new), or of last not in current
// (removed), in that vector's order.
std::vector<OrbalEnclosure> findNewOLEnclosures(const std::vector<OrbalEnclosure>& last,
                                                const std::vector<OrbalEnclosure>& current);
std::vector<OrbalEnclosure> findRemovedOLEnclosures(const std::vector<OrbalEnclosure>& last,
                                                    const std::vector<OrbalEnclosure>& current);

#endif

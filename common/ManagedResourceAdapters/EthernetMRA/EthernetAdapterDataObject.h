// One network controller, that is one PCI device, with its ports (one per
// interface of its functions): identity from the PCI library, driver and
// firmware from ethtool, location and part number. A value: copies copy
// every member, ports included.
#ifndef ETHERNET_ADAPTER_DATA_OBJECT_H
#define ETHERNET_ADAPTER_DATA_OBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetPort.h"
#include "HostReads.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "kabmc.h"

class EthernetAdapterDataObject {
public:
    // The location of an embedded device whose numbers are not known.
    static const physloc_t UnknownLocation;
    static constexpr uint32_t ControllerNumberNotSet = 255;

    // Logs nowhere.
    EthernetAdapterDataObject();
    // Logs under the caller's source and ":EthernetAdapterDataObject".
    explicit EthernetAdapterDataObject(Logger& logger);
    virtual ~EthernetAdapterDataObject();
    EthernetAdapterDataObject(const EthernetAdapterDataObject&) = default;
    EthernetAdapterDataObject& operator=(const EthernetAdapterDataObject&) = default;

    // Refreshes every port; true when any changed.
    bool updatePorts();
    bool updatePorts(EthernetHostReads& reads);

    // Text getters answer 1, the argument untouched, while the value is
    // "Unavailable"; the others always answer 0.
    int getNumberOfPorts(unsigned& count) const;
    int getControllerNumber(uint32_t& number) const;
    int getVendorId(uint32_t& id) const;
    int getDeviceId(uint32_t& id) const;
    int getsubVendorId(uint32_t& id) const;
    int getsubDeviceId(uint32_t& id) const;
    int getModel(std::string& model) const;
    int getManufacturer(std::string& manufacturer) const;
    int getHardwareVersion(std::string& version) const;
    int getFirmwareVersion(std::string& version) const;
    int getDriverName(std::string& name) const;
    int getDriverVersion(std::string& version) const;
    int getAdapterStatus(QDT::operationalStatus& status) const;
    int getPhysLoc(physloc_t& location) const;
    // "##-##-##-##-##-##-##-##".
    int getPhysLocStr(std::string& location) const;
    int getPciStr(std::string& pci) const;
    int getpartNumber(std::string& partNumber) const;

    int setModel(const std::string& model);
    int setManufacturer(const std::string& manufacturer);
    int setHardwareVersion(const std::string& version);
    int setFirmwareVersion(const std::string& version);
    int setDriverName(const std::string& name);
    int setDriverVersion(const std::string& version);
    int setPhysLoc(const physloc_t& location);
    int setControllerNumber(uint32_t number);
    int setVendorId(uint32_t id);
    int setDeviceId(uint32_t id);
    int setsubVendorId(uint32_t id);
    int setsubDeviceId(uint32_t id);
    int setpartNumber(const std::string& partNumber);
    int setPciStr(const std::string& pci);
    int setAdapterStatus(QDT::operationalStatus status);

    std::vector<EthernetPort> ports;

private:
    uint32_t _controllerNumber = 0;
    uint32_t _vendorId = 0;
    uint32_t _deviceId = 0;
    uint32_t _subVendorId = 0;
    uint32_t _subDeviceId = 0;
    Logger _logger;
    std::string _model = "Unavailable";
    std::string _manufacturer = "Unavailable";
    std::string _hardwareVersion = "Unavailable";
    std::string firmwareVersion;
    std::string driverName = "Unavailable";
    std::string driverVersion;
    QDT::operationalStatus _adapterStatus = QDT::OpStatusUnknown;
    physloc_t _physLoc = UnknownLocation;
    std::string pciStr = "Unavailable";
    std::string _partNumber;
};

#endif

// One PCI function as the PCI device adapter hands it out: its address,
// identifiers, class codes, product text, physical location and the PCI
// capabilities its bus gives it. Every getter answers 0 and fills its
// out-parameter.
#ifndef QDT_PCI_DEVICE_MRA_DATA_OBJECT_H
#define QDT_PCI_DEVICE_MRA_DATA_OBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "QDTPhysloc.h"
#include "kabmc.h"
#include "kapci.h"

// The CIM capability codes of a PCI device, published unchanged.
enum PCICtrlCapabilityEnum : int32_t {
    PCICapabilityUnknown = 0,
    PCICapabilityOther = 1,
    PCICapability66MHz = 2,
    PCICapabilityUserDefinableFeatures = 3,
    PCICapabilityFastBackToBack = 4,
    PCICapabilityPCIX = 5,
    PCICapabilityPowerManagement = 6,
    PCICapabilityMessageSignaledInterrupts = 7,
    PCICapabilityParityErrorRecovery = 8,
    PCICapabilityAGP = 9,
    PCICapabilityVitalProductData = 10,
    PCICapabilitySlotIdentification = 11,
    PCICapabilityHotSwap = 12,
    PCICapabilityPCIExpress = 13,
};

class PCIDeviceMRADataObject {
public:
    explicit PCIDeviceMRADataObject(Logger& logger);
    PCIDeviceMRADataObject(const PCIDeviceMRADataObject&) = default;
    PCIDeviceMRADataObject& operator=(const PCIDeviceMRADataObject&) = default;
    virtual ~PCIDeviceMRADataObject();

    virtual int getPCITuple(pcidev_t& tuple) = 0;
    virtual int getDeviceID(unsigned short& id) = 0;
    virtual int getDeviceID(std::string& text) = 0;
    virtual int getVendorID(unsigned short& id) = 0;
    virtual int getVendorID(std::string& text) = 0;
    virtual int getSubVendorID(unsigned short& id) = 0;
    virtual int getSubDeviceID(unsigned short& id) = 0;
    virtual int getClassCode(unsigned char& code) = 0;
    virtual int getClassCode(std::string& text) = 0;
    virtual int getSubClassCode(unsigned char& code) = 0;
    virtual int getProgrammingInterface(unsigned char& code) = 0;
    virtual int getRevisionID(unsigned char& id) = 0;
    virtual int getCacheLineSize(unsigned char& size) = 0;
    virtual int getPciProductStr(std::string& text) = 0;
    virtual int getPhysLoc(std::string& text) = 0;
    virtual int getPhysLoc(physloc_t& code) = 0;
    virtual int setPhysLoc(const physloc_t& code) = 0;
    virtual std::vector<PCICtrlCapabilityEnum> getCapabilities() const = 0;

    // "Supports PCI Express" and its siblings; a code outside the list gives
    // "Unknown Controller Capability value " and the number.
    static std::string CapabilityToString(PCICtrlCapabilityEnum capability);

protected:
    Logger _logger;
    std::vector<PCICtrlCapabilityEnum> _capabilities;
};

// A data object over a private copy of the PCI library's record. The copy
// points nowhere into the library: what it needs of the configuration header
// (the cache-line size) is kept when it is initialised.
class PCIDeviceMRADataObjectKapci : public PCIDeviceMRADataObject {
public:
    static constexpr unsigned char CacheLineSizeUnknown = 255;

    explicit PCIDeviceMRADataObjectKapci(Logger& logger);
    PCIDeviceMRADataObjectKapci(const PCIDeviceMRADataObjectKapci&) = default;
    PCIDeviceMRADataObjectKapci& operator=(const PCIDeviceMRADataObjectKapci&) = default;
    ~PCIDeviceMRADataObjectKapci() override;

    // Copies the record and asks the physical-location library for the
    // function's location code; a null record changes nothing.
    int initialize(PciSlotData* record);
    int addCapabilities(const PCICtrlCapabilityEnum& capability);

    int getPCITuple(pcidev_t& tuple) override;
    int getDeviceID(unsigned short& id) override;
    int getDeviceID(std::string& text) override;
    int getVendorID(unsigned short& id) override;
    int getVendorID(std::string& text) override;
    int getSubVendorID(unsigned short& id) override;
    int getSubDeviceID(unsigned short& id) override;
    int getClassCode(unsigned char& code) override;
    int getClassCode(std::string& text) override;
    int getSubClassCode(unsigned char& code) override;
    int getProgrammingInterface(unsigned char& code) override;
    int getRevisionID(unsigned char& id) override;
    int getCacheLineSize(unsigned char& size) override;
    int getPciProductStr(std::string& text) override;
    int getPhysLoc(std::string& text) override;
    int getPhysLoc(physloc_t& code) override;
    int setPhysLoc(const physloc_t& code) override;
    std::vector<PCICtrlCapabilityEnum> getCapabilities() const override;

private:
    // The product text, bounded by its field; empty before initialize.
    std::string _productText() const;

    PciSlotData _record;
    bool _initialized = false;
    unsigned char _cacheLineSize = CacheLineSizeUnknown;
    physloc_t _physloc;
};

#endif

// One PCI slot as the PCI slot adapter hands it out: connector type, layout
// and pinout text, physical location, power state and hot-plug support.
// Every operation answers 0.
#ifndef QDT_PCI_SLOT_MRA_DATA_OBJECT_H
#define QDT_PCI_SLOT_MRA_DATA_OBJECT_H

#include <cstdint>
#include <string>

#include "Logger.h"
#include "kabmc.h"

// The CIM connector types of a slot, published unchanged; with Other the
// pinout text describes the connector.
enum PCIConnectorTypeEnum : int32_t {
    PCIConnectorOther = 1,
    PCIConnectorPCI = 43,
    PCIConnectorPCI66MHz = 80,
    PCIConnectorPCIX = 98,
};

enum PCIConnectorLayoutEnum : int32_t {
    PCILayoutNotSet = 0,
    PCILayoutPCI = 16,
    PCILayoutPCIX = 17,
    PCILayoutPCIExpress = 18,  // width unknown
    PCILayoutPCIExpressX1 = 19,
    PCILayoutPCIExpressX2 = 20,
    PCILayoutPCIExpressX4 = 21,
    PCILayoutPCIExpressX8 = 22,
    PCILayoutPCIExpressX12 = 23,
    PCILayoutPCIExpressX16 = 24,
    PCILayoutPCIExpressX32 = 25,
    PCILayoutPCIExpressX64 = 26,
};

class PCISlotMRADataObject {
public:
    explicit PCISlotMRADataObject(Logger& logger);
    PCISlotMRADataObject(const PCISlotMRADataObject&) = default;
    PCISlotMRADataObject& operator=(const PCISlotMRADataObject&) = default;
    virtual ~PCISlotMRADataObject();

    virtual int getConnectorPinout(std::string& pinout) = 0;
    virtual int setConnectorPinout(const std::string& pinout) = 0;
    virtual int getConnectorType(PCIConnectorTypeEnum& type) = 0;
    virtual int setConnectorType(const PCIConnectorTypeEnum& type) = 0;
    virtual int getPhysLoc(std::string& text) = 0;
    virtual int getPhysLoc(physloc_t& code) = 0;
    virtual int setPhysLoc(const physloc_t& code) = 0;
    virtual int getSupportsHotPlug(bool& supported) = 0;
    virtual int setSupportsHotPlug(const bool& supported) = 0;
    virtual int getPoweredOn(bool& on) = 0;
    virtual int setPoweredOn(const bool& on) = 0;

protected:
    Logger _logger;
};

class PCISlotMRADataObjectKapci : public PCISlotMRADataObject {
public:
    // Location kind 8 (I/O) with sub-kind 5 (slot).
    static constexpr unsigned char SlotLocationKind = 0x85;

    explicit PCISlotMRADataObjectKapci(Logger& logger);

    int getConnectorPinout(std::string& pinout) override;
    int setConnectorPinout(const std::string& pinout) override;
    int getConnectorType(PCIConnectorTypeEnum& type) override;
    int setConnectorType(const PCIConnectorTypeEnum& type) override;
    int getPhysLoc(std::string& text) override;
    int getPhysLoc(physloc_t& code) override;
    // Stores the code as a slot's: byte 0 becomes SlotLocationKind.
    int setPhysLoc(const physloc_t& code) override;
    int getSupportsHotPlug(bool& supported) override;
    int setSupportsHotPlug(const bool& supported) override;
    int getPoweredOn(bool& on) override;
    int setPoweredOn(const bool& on) override;

    int getConnectorLayout(PCIConnectorLayoutEnum& layout);
    int setConnectorLayout(const PCIConnectorLayoutEnum& layout);

    // The same slot: bytes 1 to 7 of the location codes are equal.
    bool operator==(const PCISlotMRADataObjectKapci& other) const;

private:
    std::string _connectorPinout = "Unavailable";
    PCIConnectorTypeEnum _connectorType = PCIConnectorOther;
    physloc_t _physloc;
    bool _poweredOn = true;
    bool _supportsHotPlug = false;
    PCIConnectorLayoutEnum _connectorLayout = PCILayoutNotSet;
};

#endif

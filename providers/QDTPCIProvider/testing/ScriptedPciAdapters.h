// Test support: PCI device and slot adapters whose records a test writes,
// each getter answering 0 with its value or 1 when the value is left unset.
#ifndef QDT_PCI_TESTING_SCRIPTEDPCIADAPTERS_H
#define QDT_PCI_TESTING_SCRIPTEDPCIADAPTERS_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"

namespace PciTesting {

// Maps an optional onto the adapters' getter convention. When unset it answers 1 and leaves the
// output untouched; otherwise it copies the value out and answers 0.
template <class T>
int answer(const std::optional<T>& value, T& out)
{
    if (!value)
        return 1;
    out = *value;
    return 0;
}

// A location code from its eight bytes.
inline physloc_t code(std::initializer_list<unsigned char> bytes)
{
    // Starts from BMC_physloc_NULL, so any byte not given keeps that value; slotCode's three bytes
    // fill only bytes 0 to 2.
    physloc_t c = BMC_physloc_NULL;
    int i = 0;
    for (unsigned char b : bytes)
        c.byte[i++] = b;
    return c;
}

// A slot's code on a rack server: kind 8, sub-kind 5, the slot number in byte 2.
inline physloc_t slotCode(unsigned char slot)
{
    return code({0x85, 0xFF, slot});
}

// A device record whose fields a test sets or leaves empty. The string overloads, the programming
// interface and the string location always answer 1, so the code under test finds them unreadable.
struct ScriptedFunction : PCIDeviceMRADataObject {
    explicit ScriptedFunction(Logger& logger) : PCIDeviceMRADataObject(logger) {}

    std::optional<pcidev_t> tuple;
    std::optional<physloc_t> location;
    std::optional<std::string> product;
    std::optional<unsigned short> deviceID, vendorID, subVendorID, subDeviceID;
    std::optional<unsigned char> classCode, subClassCode, revision, cacheLineSize;
    std::vector<PCICtrlCapabilityEnum> capabilities;

    int getPCITuple(pcidev_t& out) override { return answer(tuple, out); }
    int getDeviceID(unsigned short& out) override { return answer(deviceID, out); }
    int getDeviceID(std::string&) override { return 1; }
    int getVendorID(unsigned short& out) override { return answer(vendorID, out); }
    int getVendorID(std::string&) override { return 1; }
    int getSubVendorID(unsigned short& out) override { return answer(subVendorID, out); }
    int getSubDeviceID(unsigned short& out) override { return answer(subDeviceID, out); }
    int getClassCode(unsigned char& out) override { return answer(classCode, out); }
    int getClassCode(std::string&) override { return 1; }
    int getSubClassCode(unsigned char& out) override { return answer(subClassCode, out); }
    int getProgrammingInterface(unsigned char&) override { return 1; }
    int getRevisionID(unsigned char& out) override { return answer(revision, out); }
    int getCacheLineSize(unsigned char& out) override { return answer(cacheLineSize, out); }
    int getPciProductStr(std::string& out) override { return answer(product, out); }
    int getPhysLoc(std::string&) override { return 1; }
    int getPhysLoc(physloc_t& out) override { return answer(location, out); }
    // The setters store the value and answer 0, so a later get returns what was set.
    int setPhysLoc(const physloc_t& c) override
    {
        location = c;
        return 0;
    }
    // Returns the list as the test left it; an empty vector makes the provider omit both
    // capability properties.
    std::vector<PCICtrlCapabilityEnum> getCapabilities() const override { return capabilities; }
};

// A slot record built the same way. An unset field makes its getter answer 1, which drives the
// provider's fallbacks: power on, no hot plug, and no connector properties.
struct ScriptedSlot : PCISlotMRADataObject {
    explicit ScriptedSlot(Logger& logger) : PCISlotMRADataObject(logger) {}

    std::optional<physloc_t> location;
    std::optional<std::string> pinout;
    std::optional<PCIConnectorTypeEnum> type;
    std::optional<bool> poweredOn, hotPlug;

    int getConnectorPinout(std::string& out) override { return answer(pinout, out); }
    int setConnectorPinout(const std::string& p) override
    {
        pinout = p;
        return 0;
    }
    int getConnectorType(PCIConnectorTypeEnum& out) override { return answer(type, out); }
    int setConnectorType(const PCIConnectorTypeEnum& t) override
    {
        type = t;
        return 0;
    }
    int getPhysLoc(std::string&) override { return 1; }
    int getPhysLoc(physloc_t& out) override { return answer(location, out); }
    int setPhysLoc(const physloc_t& c) override
    {
        location = c;
        return 0;
    }
    int getSupportsHotPlug(bool& out) override { return answer(hotPlug, out); }
    int setSupportsHotPlug(const bool& h) override
    {
        hotPlug = h;
        return 0;
    }
    int getPoweredOn(bool& out) override { return answer(poweredOn, out); }
    int setPoweredOn(const bool& p) override
    {
        poweredOn = p;
        return 0;
    }
};

// The walk of both adapters: 0 per record, then `end` (2, or a failure)
// after `failAfter` records (all of them when negative).
template <class Base, class Record, class Data>
class ScriptedWalk : public Base {
public:
    explicit ScriptedWalk(Logger& logger) : Base(logger) {}

    // The walk owns the records, and getNextData hands out raw pointers that stay valid while the
    // walk lives.
    std::vector<std::unique_ptr<Record>> records;
    int failAfter = -1;
    int end = 2;

    int getFirstData(bool, Data** data) override
    {
        // Every call restarts from the first record, so a test can walk the same records more than
        // once.
        _next = 0;
        return getNextData(false, data);
    }
    int getNextData(bool, Data** data) override
    {
        // With three records and failAfter -1, the walk answers 0 three times, then 2. With
        // failAfter 1 and end 5 it gives one record, then 5. With failAfter 5 and three records
        // the records run out first, and the walk answers end rather than 2.
        const size_t limit = failAfter < 0 ? records.size() : static_cast<size_t>(failAfter);
        if (_next >= records.size() || _next >= limit)
            return _next >= records.size() && failAfter < 0 ? 2 : end;
        *data = records[_next++].get();
        return 0;
    }
    // Succeeds without touching the records, so the test alone decides the data.
    int updateAll() override { return 0; }

private:
    // Index of the next record to hand out; only getFirstData resets it.
    size_t _next = 0;
};

using ScriptedDeviceAdapter = ScriptedWalk<PCIDeviceMRA, ScriptedFunction, PCIDeviceMRADataObject>;
using ScriptedSlotAdapter = ScriptedWalk<PCISlotMRA, ScriptedSlot, PCISlotMRADataObject>;

}  // namespace PciTesting

#endif

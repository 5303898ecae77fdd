// Reads the firmware's SMBIOS table and hands its structures out by type.
//
// Build a reader on the caller's logger, call scan(), then read through the
// getters. Pointers handed out belong to the reader and stay valid until the
// next scan() or the reader's destruction.
#ifndef QDT_SMBIOS_H
#define QDT_SMBIOS_H

#include <memory>
#include <string>
#include <vector>

#include "DmiStructures.h"
#include "Logger.h"

class SmBiosEntryPoint;

class SmBios {
public:
    // `root` is the directory the firmware's files and "/dev/mem" are read
    // below; empty for the process default (the running system, unless a
    // test set another with setDefaultRootForTests).
    explicit SmBios(Logger& logger, const std::string& root = std::string());
    ~SmBios();
    SmBios(const SmBios&) = delete;
    SmBios& operator=(const SmBios&) = delete;

    // Scan results.
    static constexpr int ScanOk = 0;
    static constexpr int ScanUnreadable = 1;
    static constexpr int ScanBadLength = 3;
    static constexpr int ScanNoAnchor = 4;
    static constexpr int ScanBadChecksum = 5;

    int scan();
    void print();

    // Test seam: the root of every reader built without one from now on, so
    // the libraries that build readers of their own read a fixture tree.
    // Empty restores the running system.
    static void setDefaultRootForTests(const std::string& root);

    // The last structure of the type in table order, or null.
    DmiBios* getDmiBios() const { return _findAs<DmiBios>(); }
    DmiSystem* getDmiSystem() const { return _findAs<DmiSystem>(); }
    DmiBaseBoard* getDmiBaseBoard() const { return _findAs<DmiBaseBoard>(); }
    DmiChassis* getDmiChassis() const { return _findAs<DmiChassis>(); }
    DmiOemStrings* getDmiOemStrings() const { return _findAs<DmiOemStrings>(); }
    DmiQKZRedundantROM* getQKZRedundantROM() const { return _findAs<DmiQKZRedundantROM>(); }
    DmiQKZServerSystemId* getQKZServerSystemId() const { return _findAs<DmiQKZServerSystemId>(); }
    DmiQKZRackLocation* getQKZRackLocation() const { return _findAs<DmiQKZRackLocation>(); }
    DmiQKZMacInfo* getQKMacInfo() const { return _findAs<DmiQKZMacInfo>(); }
    DmiQKZBladePortMap* getQKZBladePortMap() const { return _findAs<DmiQKZBladePortMap>(); }
    DmiQKZTPMStatus* getQKZTPMStatus() const { return _findAs<DmiQKZTPMStatus>(); }
    DmiQKZVirtualID* getQKVirtualID() const { return _findAs<DmiQKZVirtualID>(); }

    // Every structure of the type in table order; the vector is emptied first.
    void getChassisArray(std::vector<DmiChassis*>& out) const { _collect(out); }
    void getProcessors(std::vector<DmiProcessor*>& out) const { _collect(out); }
    void getCaches(std::vector<DmiCache*>& out) const { _collect(out); }
    void getSystemSlots(std::vector<DmiSystemSlot*>& out) const { _collect(out); }
    void getPhysMemoryArrays(std::vector<DmiPhysMemoryArray*>& out) const { _collect(out); }
    void getMemoryDevices(std::vector<DmiMemoryDevice*>& out) const { _collect(out); }
    void getMemoryArrayMappedAddresses(std::vector<DmiMemoryArrayMappedAddress*>& out) const
    {
        _collect(out);
    }
    void getMemoryDeviceMappedAddresses(std::vector<DmiMemoryDeviceMappedAddress*>& out) const
    {
        _collect(out);
    }
    void getSystemPowerSupplies(std::vector<DmiSystemPowerSupply*>& out) const { _collect(out); }
    void getQKCPUInfo(std::vector<DmiQKZCPUInfo*>& out) const { _collect(out); }
    void getQKZDIMMLocations(std::vector<DmiQKZDIMMLocation*>& out) const { _collect(out); }
    void getQKZCRU64Info(std::vector<DmiQKZCRU64Info*>& out) const { _collect(out); }
    void getQKZPowerSupplyInfo(std::vector<DmiQKZPowerSupplyInfo*>& out) const { _collect(out); }

private:
    DmiElement* _find(unsigned char type) const;
    template <typename T> T* _findAs() const { return static_cast<T*>(_find(T::Type)); }
    template <typename T> void _collect(std::vector<T*>& out) const
    {
        out.clear();
        for (const auto& element : _dmiElements)
            if (element->type == T::Type)
                out.push_back(static_cast<T*>(element.get()));
    }

    int _dmiElementFactory(DmiElement& header, unsigned short version);
    void _deleteElements();
    int _validateEntryPoint(const std::vector<unsigned char>& area, SmBiosEntryPoint& entryPoint);
    int _walkTable(const std::vector<unsigned char>& table, bool countStated);

    std::vector<std::unique_ptr<DmiElement>> _dmiElements;
    bool _smbiosFound = false;
    Logger _logger;
    unsigned short _majorVersion = 0;
    unsigned short _minorVersion = 0;
    unsigned short _smbiosVersion = 0;
    unsigned short _numStructures = 0;
    std::string _root;
};

#endif

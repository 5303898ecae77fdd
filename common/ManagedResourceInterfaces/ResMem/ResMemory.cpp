/*
 * Builds the memory interface during construction. It takes the service given in the platform, or
 * else a ZOZRomService built on the root directory, then scans SMBIOS. Only when that scan lists
 * QKZCRU64 records does it hand them to the service to load. Once loading succeeds, it chooses the
 * error reporting style, builds the model and starts the event thread; the destructor stops that
 * thread before it closes the BMC and drops the service. Outside calls to the service run one at a
 * time under _romLock, and each SMBIOS lookup fetches fresh pointer lists from SmBios.
 */
#include "ResMemory.h"

#include <vector>

ResMemory::ResMemory(Logger& logger) : ResMemory(logger, ResMemoryPlatform()) {}

ResMemory::ResMemory(Logger& logger, ResMemoryPlatform platform)
    : _logger(logger),
      _service(std::move(platform.service)),
      _root(platform.root),
      _eventInterval(platform.eventInterval),
      _spdBytePause(platform.spdBytePause)
{
    _logger.info("ResMemory MRI: cxtor()");
    // The platform's service is used when given; otherwise the ROM-backed one is built on the same
    // root that the SMBIOS reader uses below.
    if (!_service)
        _service = std::make_unique<ZOZRomService>(_logger, _root);

    _smBios = std::make_unique<SmBios>(_logger, _root);
    bool copied = false;
    // Any result other than ScanOk leaves m_SmBiosScanned false, so every SMBIOS lookup in this
    // file returns 0 and construction ends at the early return.
    if (_smBios->scan() == SmBios::ScanOk) {
        m_SmBiosScanned = true;
        if (const DmiSystem* system = _smBios->getDmiSystem())
            m_ProductFamily = system->family;
        std::vector<DmiQKZCRU64Info*> records;
        _smBios->getQKZCRU64Info(records);
        _logger.info("smBios vZOZ64Info size is %d", static_cast<int>(records.size()));
        // initZOZ fetches the same record list again; with an empty list copied stays false.
        if (!records.empty())
            copied = initZOZ();
    }

    if (!copied) {
        _logger.info("ResMemory MRI: initZOZ() failed!");
        // Returning here leaves m_SystemIsQMG and m_ZOZLoaded false and starts no event thread;
        // _initCompleted is never set, so WaitForMemoryInit stays false.
        return;
    }
    _logger.info("ResMemory MRI: initZOZ() succeeded!");
    m_SystemIsQMG = true;
    m_ZOZLoaded = true;
    // The reporting style is chosen before the model is built and before the thread starts.
    getMemErrorReportingStyle();
    InitializeMemory();
    StartEventThread();
}

ResMemory::~ResMemory()
{
    _logger.info("dxtor() unloading Memory MRI");
    // The thread is stopped first so that no event pass is still running when the BMC handle and
    // the service go away.
    StopEventThread();
    _closeBmc();
    _service.reset();
    _logger.info("dxtor() unloading Memory MRI complete");
}

bool ResMemory::initZOZ()
{
    std::vector<DmiQKZCRU64Info*> records;
    _smBios->getQKZCRU64Info(records);
    // The service's answer becomes the constructor's copied flag.
    return _service->load(records);
}

void ResMemory::InitializeMemory()
{
    if (GetMemoryConfig()) {
        // The initial codes come first so the status pass can mark the
        // errors it finds on top of them.
        if (_model.boardMode())
            InitializeBoardStatus();
        else
            QMGInitializeCPUStatus();
        GetMemoryStatus();
        _modelReady = true;
    }
    // This is set even when GetMemoryConfig fails, so WaitForMemoryInit reports false instead of
    // waiting on a model that was never built.
    _initCompleted = true;
}

bool ResMemory::WaitForMemoryInit()
{
    // The model is read whole during construction, so once that is over it
    // either exists or never will.
    return _initCompleted && _modelReady;
}

int ResMemory::ZOZRequest(_CMN_REGISTERS* registers)
{
    if (!registers)
        return 1;
    std::lock_guard<std::mutex> guard(_romLock);
    // The outcome travels back in the registers through the carry flag, so the return value stays
    // 1; a null pointer also returns 1, without any call.
    _service->call(*registers);
    return 1;
}

// ---- SMBIOS access for the memory adapter ----

namespace {

template <typename T> int countOf(const std::vector<T*>& items)
{
    return static_cast<int>(items.size());
}

template <typename T> int handOut(const std::vector<T*>& items, unsigned short index, void** out)
{
    // An index past the end returns 0 and leaves *out untouched; for example, with 3 items, index
    // 3 gives 0.
    if (index >= items.size())
        return 0;
    *out = items[index];
    return 1;
}

} // namespace

// Processors can be counted here but not fetched by GetSMBIOSRecordByType; unknown types count as
// 0.
int ResMemory::CountSMBIOSRecordsByType(unsigned char type)
{
    if (!m_SmBiosScanned)
        return 0;
    switch (type) {
    case DmiProcessor::Type: {
        std::vector<DmiProcessor*> items;
        _smBios->getProcessors(items);
        return countOf(items);
    }
    case DmiPhysMemoryArray::Type: {
        std::vector<DmiPhysMemoryArray*> items;
        _smBios->getPhysMemoryArrays(items);
        return countOf(items);
    }
    case DmiMemoryDevice::Type: {
        std::vector<DmiMemoryDevice*> items;
        _smBios->getMemoryDevices(items);
        return countOf(items);
    }
    case DmiMemoryDeviceMappedAddress::Type: {
        std::vector<DmiMemoryDeviceMappedAddress*> items;
        _smBios->getMemoryDeviceMappedAddresses(items);
        return countOf(items);
    }
    case DmiQKZDIMMLocation::Type: {
        std::vector<DmiQKZDIMMLocation*> items;
        _smBios->getQKZDIMMLocations(items);
        return countOf(items);
    }
    default:
        return 0;
    }
}

// Hands out the index-th record of the type as an untyped pointer; processors and unknown types
// return 0.
int ResMemory::GetSMBIOSRecordByType(unsigned char type, unsigned short index, void** out)
{
    if (!m_SmBiosScanned || !out)
        return 0;
    switch (type) {
    case DmiPhysMemoryArray::Type: {
        std::vector<DmiPhysMemoryArray*> items;
        _smBios->getPhysMemoryArrays(items);
        return handOut(items, index, out);
    }
    case DmiMemoryDevice::Type: {
        std::vector<DmiMemoryDevice*> items;
        _smBios->getMemoryDevices(items);
        return handOut(items, index, out);
    }
    case DmiMemoryDeviceMappedAddress::Type: {
        std::vector<DmiMemoryDeviceMappedAddress*> items;
        _smBios->getMemoryDeviceMappedAddresses(items);
        return handOut(items, index, out);
    }
    case DmiQKZDIMMLocation::Type: {
        std::vector<DmiQKZDIMMLocation*> items;
        _smBios->getQKZDIMMLocations(items);
        return handOut(items, index, out);
    }
    default:
        return 0;
    }
}

int ResMemory::GetSMBIOSRecordByHandle(unsigned short handle, void** out, unsigned char type)
{
    if (!m_SmBiosScanned || !out)
        return 0;
    int found = 0;
    // Memory devices match on their own handle, while mapped addresses match on the handle of the
    // device they point to; any other type returns 0.
    if (type == DmiMemoryDevice::Type) {
        std::vector<DmiMemoryDevice*> items;
        _smBios->getMemoryDevices(items);
        // There is no break, so when handles repeat the last match is the one left in *out.
        for (DmiMemoryDevice* item : items)
            if (item->handle == handle) {
                *out = item;
                found = 1;
            }
    } else if (type == DmiMemoryDeviceMappedAddress::Type) {
        std::vector<DmiMemoryDeviceMappedAddress*> items;
        _smBios->getMemoryDeviceMappedAddresses(items);
        for (DmiMemoryDeviceMappedAddress* item : items)
            if (item->memDeviceHandle == handle) {
                *out = item;
                found = 1;
            }
    }
    return found;
}

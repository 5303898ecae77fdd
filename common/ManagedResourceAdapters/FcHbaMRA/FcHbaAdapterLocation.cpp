// Where an adapter sits: the HBA API does not tell, so its PCI location is
// asked of the vendor's own management library, either the one serving the
// adapter already or one loaded for the question.
#include "FcHbaAdapter.h"

#include <cstring>

#include "FcHbaHost.h"
#include "Mardo.h"

namespace {

// Buffer sizes for the adapter name handed to the loaders, the library path and the loaders'
// messages. NameSize is also the capacity passed to getMardoPCIInfoFrom, which may write into the
// name.
constexpr size_t NameSize = 256;
constexpr size_t PathSize = 256;
constexpr size_t MessageSize = 512;

}  // namespace

// Copies the name and node WWN under the mutex, then runs the lookups without it. _deriveLocation
// locks the same std::mutex, which is not recursive, so holding it across the lookup would
// deadlock. When no lookup succeeds, the location, physical location and part number keep their
// initial values.
void FcHbaAdapter::loadPCISlotInfo(QDT::DataStore* store)
{
    std::string name;
    uint8_t nodeWWN[WwnSize];
    {
        std::lock_guard<std::mutex> lock(_mutex);
        name = _name;
        std::memcpy(nodeWWN, _nodeWWN, WwnSize);
    }
    _logger.info("loadPCISlotInfo for adapterNumber %d, adaptername %s", adapterNumber, name.c_str());
    // The loaders write into the name; the adapter's own stays.
    char work[NameSize] = {};
    // The buffer is zeroed and at most NameSize - 1 bytes are copied, so it stays terminated even
    // when the name is longer.
    std::strncpy(work, name.c_str(), NameSize - 1);

    char path[PathSize] = {};
    void* libraryHandle = HBA_GetLibraryPath(static_cast<HBA_UINT32>(adapterNumber), path, sizeof path);
    _logger.info("librarypath is %s", path);

    char message[MessageSize] = {};
    int bindFailed = 0;
    PciLocation location;
    // When the library serving this adapter is the vendor's, it is asked directly and the function
    // returns without the free-and-load below. A failed bind passes null, which the serving lookup
    // logs and refuses.
    if (isLibraryMardo(work, path, libraryHandle, message, sizeof message, &bindFailed)) {
        if (_lookUpThroughServingLibrary(work, nodeWWN, bindFailed ? nullptr : libraryHandle, location))
            _deriveLocation(location, store);
        return;
    }
    // Loading the vendor's library beside the HBA API library needs this one
    // let go of; the adapter's own load keeps the adapter list meanwhile.
    _logger.info("Not Mardo: Calling HBA_FreeLibrary...");
    // The library is loaded again only after a successful free, so this process's load count ends
    // where it started; loading after a failed free would add a load.
    const bool released = HBA_FreeLibrary() == HBA_STATUS_OK;
    _logger.info("Calling getMardoPCIInfo...");
    if (_lookUpThroughVendorLibrary(work, nodeWWN, location))
        _deriveLocation(location, store);
    _logger.info("Not Mardo: Calling HBA_LoadLibrary...");
    if (released)
        HBA_LoadLibrary();
}

// Opens the adapter by name through the HBA API and asks the serving library using that handle.
// The handle is closed on the failing path and on the succeeding path.
bool FcHbaAdapter::_lookUpThroughServingLibrary(char* name, const uint8_t* nodeWWN, void* libraryHandle,
                                                PciLocation& location)
{
    _logger.info("snia lib is also Mardo lib...");
    if (!libraryHandle) {
        _logger.error("dlsym in Mardo lib failed!");
        return false;
    }
    _logger.info("Calling HBA_OpenAdapter...");
    const HBA_HANDLE handle = HBA_OpenAdapter(name);
    if (handle == HBA_HANDLE_INVALID) {
        _logger.error("HBA_OpenAdapter returns handle = 0");
        return false;
    }
    _logger.info("Calling getMardoPCIInfoV2: adapterName is %s, hba_handle is 0x%x...", name, handle);
    char message[MessageSize] = {};
    if (getMardoPCIInfoV2(nodeWWN, &location.word, &location.bus, &location.devfn, &location.segment, message,
                          sizeof message, handle) != MardoSuccess) {
        _logger.error("mardo V2 access failed: %s", message);
        HBA_CloseAdapter(handle);
        return false;
    }
    _logger.info("mardo accessV2 success: %s", message);
    _logger.info("Calling HBA_CloseAdapter...");
    HBA_CloseAdapter(handle);
    return true;
}

bool FcHbaAdapter::_lookUpThroughVendorLibrary(char* name, const uint8_t* nodeWWN, PciLocation& location)
{
    char message[MessageSize] = {};
    if (getMardoPCIInfoFrom(FcHbaHost::vendorLibraryDirectories(), nodeWWN, name, NameSize, &location.word,
                            &location.bus, &location.devfn, &location.segment, message,
                            sizeof message) != MardoSuccess) {
        _logger.error("mardo access failed: %s", message);
        return false;
    }
    _logger.info("mardo access success: %s", message);
    // This path turns a segment of 255 into 0; the serving-library path keeps the segment as
    // reported.
    if (location.segment == 255)
        location.segment = 0;
    return true;
}

void FcHbaAdapter::_deriveLocation(const PciLocation& location, QDT::DataStore* store)
{
    // devfn packs the device and the function: 0x0A gives device 1, function 2.
    const pcidev_t tuple{location.segment, location.bus, static_cast<unsigned>(location.devfn >> 3),
                         static_cast<unsigned>(location.devfn & 0x7)};
    const physloc_t physloc = QDT::QDTPhysloc::getPhyslocFromPCITuple(tuple);
    const std::string partNumber =
        QDT::QDTPhysloc::getPartNumberFromDBby4PCIID(tuple.domain, tuple.bus, tuple.device, tuple.function, store);
    // Both lookups run before the lock. The three results are then stored together, so no getter
    // sees a location without its matching part number.
    std::lock_guard<std::mutex> lock(_mutex);
    _pci = location;
    _physloc = physloc;
    _partNumber = partNumber;
}

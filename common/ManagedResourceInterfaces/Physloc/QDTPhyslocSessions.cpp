// The shared BMC and PCI sessions, the platform flags taken from the BMC's
// identity and the one-time SMBIOS scan.
#include <atomic>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AutoMutex.h"
#include "Logger.h"
#include "PhyslocSettings.h"
#include "QDTPhysloc.h"
#include "SmBios.h"

namespace QDT {

// Serializes the reference counts and the opening and closing of both sessions. _pBMC and _pciOpen
// are atomics, so they can be read without it.
pthread_mutex_t QDTPhysloc::_PLmutex = PTHREAD_MUTEX_INITIALIZER;
int QDTPhysloc::_bmc_refcount = 0;
BMC_t QDTPhysloc::_bmcRecord;
// Non-null only while the BMC session is open; it then points at _bmcRecord.
std::atomic<BMC_t*> QDTPhysloc::_pBMC{nullptr};
int QDTPhysloc::_pci_refcount = 0;
std::atomic<bool> QDTPhysloc::_pciOpen{false};

std::mutex QDTPhysloc::_scanMutex;
std::string QDTPhysloc::_smbiosRoot;
std::atomic<bool> QDTPhysloc::_smbiosScanned{false};
std::string QDTPhysloc::gproductfamily;
std::atomic<bool> QDTPhysloc::_useProcessorNumbers{false};

std::atomic<bool> QDTPhysloc::_isCellPlatform{false};
std::atomic<bool> QDTPhysloc::_isBladeLomPlatform{false};
std::atomic<bool> QDTPhysloc::_isInEnclosure{false};
std::atomic<bool> QDTPhysloc::_isRootComplexPlatform{false};

// ---- Users' references ----

int QDTPhysloc::init(const int& flags)
{
    // Bit 1 selects PCI and bit 2 selects BMC. The two results are added, so 0 means every
    // selected session was taken.
    int result = 0;
    if (flags & 1)
        result += _pci_common_initialize();
    if (flags & 2)
        result += _bmc_common_initialize();
    return result;
}

// Releases one reference on each session, as close(3).
int QDTPhysloc::close()
{
    return close(3);
}

// Drops one reference per selected session; a library is closed only when its count reaches zero.
// Always returns 0.
int QDTPhysloc::close(const int& flags)
{
    if (flags & 1)
        _pci_common_destructor();
    if (flags & 2)
        _bmc_common_destructor();
    return 0;
}

bool QDTPhysloc::isBMCInit()
{
    return _pBMC.load() != nullptr;
}

bool QDTPhysloc::isPCIInit()
{
    return _pciOpen.load();
}

int QDTPhysloc::_bmc_common_initialize()
{
    return _takeBmcReference(true);
}

int QDTPhysloc::_pci_common_initialize()
{
    return _takePciReference(true);
}

// ---- The sessions ----

int QDTPhysloc::_takeBmcReference(bool report)
{
    // The count goes up before the open check, so nested users share one session. If the open
    // fails, the increment is undone and 1 is returned, so the count holds only successful
    // references.
    AutoMutex lock(&_PLmutex);
    ++_bmc_refcount;
    if (_pBMC.load() != nullptr)
        return 0;
    const int code = BMC_open(&_bmcRecord, 0, BMC_OPEN_LOCATION);
    if (code != 0) {
        // A machine without a management controller is said once per process: every
        // adapter and alert takes a reference, and a line per attempt would only repeat it.
        static std::atomic<bool> absenceReported{false};
        const bool absent = code == BMC_E_NO_DEVICE;
        // Silent callers such as _SessionReference print nothing. A missing device is printed at
        // most once per process; other errors are printed on each attempt.
        if (report && !(absent && absenceReported.exchange(true))) {
            std::printf("BMC_open() init failed: %s\n", BMC_strerror(code));
            std::fflush(stdout);
        }
        --_bmc_refcount;
        return 1;
    }
    using namespace PhyslocSettings;
    // The platform flags are worked out afresh on each open from the BMC's manufacturer and
    // product IDs. A cell platform is one whose product ID appears in CellPlatformProductIds.
    const bool maker = _bmcRecord.manufacturer_id == MakerManufacturerId;
    const uint16_t product = _bmcRecord.product_id;
    _isCellPlatform =
        maker && std::count(std::begin(CellPlatformProductIds), std::end(CellPlatformProductIds), product) > 0;
    _isBladeLomPlatform = maker && product == BladeLomProductId;
    _isInEnclosure = _bmcRecord.enclosure != nullptr;
    _isRootComplexPlatform = maker && (product == RootComplexProductIdA || product == RootComplexProductIdB);
    // Published after the flags. A reader that sees a non-null pointer through these sequentially
    // consistent atomics also sees the flags set above.
    _pBMC = &_bmcRecord;
    return 0;
}

int QDTPhysloc::_bmc_common_destructor()
{
    AutoMutex lock(&_PLmutex);
    // Does nothing once the count is already zero, so extra closes cannot drive it negative. The
    // pointer is cleared before BMC_close.
    if (_bmc_refcount > 0 && --_bmc_refcount == 0 && _pBMC.load() != nullptr) {
        _pBMC = nullptr;
        BMC_close(&_bmcRecord);
    }
    return 0;
}

int QDTPhysloc::_takePciReference(bool report)
{
    AutoMutex lock(&_PLmutex);
    ++_pci_refcount;
    if (_pciOpen.load())
        return 0;
    const int code = PCI_initLib(nullptr, nullptr);
    if (code != 0) {
        if (report) {
            std::printf("PCI_initLib() failed: %s\n", PCI_strerror(code));
            std::fflush(stdout);
        }
        --_pci_refcount;
        // Failure returns the PCI library's own code, unlike the BMC path's fixed 1, and undoes
        // the count increment.
        return code;
    }
    _pciOpen = true;
    return 0;
}

int QDTPhysloc::_pci_common_destructor()
{
    AutoMutex lock(&_PLmutex);
    // Closes the library only when the last reference goes, as on the BMC side.
    if (_pci_refcount > 0 && --_pci_refcount == 0 && _pciOpen.load()) {
        _pciOpen = false;
        PCI_closeLib();
    }
    return 0;
}

// Scoped reference: takes silent references for the requested sessions and records which were
// actually obtained. The destructor then releases only those.
QDTPhysloc::_SessionReference::_SessionReference(bool pci, bool bmc) : _pciWanted(pci), _bmcWanted(bmc)
{
    _pciHeld = pci && _takePciReference(false) == 0;
    _bmcHeld = bmc && _takeBmcReference(false) == 0;
}

QDTPhysloc::_SessionReference::~_SessionReference()
{
    // Releases in the reverse order of acquisition: BMC first, then PCI.
    if (_bmcHeld)
        _bmc_common_destructor();
    if (_pciHeld)
        _pci_common_destructor();
}

// ---- Platform scan ----

void QDTPhysloc::chk_ifSmBiosScanned()
{
    // Double-checked: the acquire load skips the lock once a scan has succeeded. The relaxed
    // recheck under _scanMutex stops a second scan by a thread that waited for the lock.
    if (_smbiosScanned.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(_scanMutex);
    if (_smbiosScanned.load(std::memory_order_relaxed))
        return;
    Logger logger;
    SmBios smbios(logger, _smbiosRoot);
    if (smbios.scan() != SmBios::ScanOk)
        return;  // nothing cached: the next use tries again
    if (DmiSystem* system = smbios.getDmiSystem()) {
        gproductfamily = system->family;
        logger.info("gproductfamily=%s", gproductfamily.c_str());
    }
    std::vector<DmiQKZDIMMLocation*> dimms;
    smbios.getQKZDIMMLocations(dimms);
    // Processor numbers are used only when the first DIMM location has a nonzero processor number
    // and board number 255. No DIMM locations means false.
    _useProcessorNumbers = !dimms.empty() && dimms[0]->processorNumber != 0 && dimms[0]->boardNumber == 255;
    // The release store comes after the cached values, so any thread whose acquire load sees true
    // also sees the family and the flag.
    _smbiosScanned.store(true, std::memory_order_release);
}

bool QDTPhysloc::use_wave6ProcessorNumbers()
{
    chk_ifSmBiosScanned();
    return _useProcessorNumbers.load();
}

bool QDTPhysloc::_isTalvoren()
{
    chk_ifSmBiosScanned();
    // If the scan failed, the family is not cached, so the answer is false rather than a
    // comparison against an empty family.
    if (!_smbiosScanned.load(std::memory_order_acquire))
        return false;
    for (const char* text : PhyslocSettings::TalvorenFamilyTexts)
        if (gproductfamily == text)
            return true;
    return false;
}

void QDTPhysloc::setSmBiosRootForTests(const std::string& root)
{
    // Clears the cached scan under the scan lock, so the next query rescans from the new root.
    std::lock_guard<std::mutex> lock(_scanMutex);
    _smbiosRoot = root;
    gproductfamily.clear();
    _useProcessorNumbers = false;
    _smbiosScanned = false;
}

}  // namespace QDT

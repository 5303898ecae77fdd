// Physical locations of the server's devices: the readable location text,
// the unique identifier ("QKZ:" prefix) and the CIM location vectors of a
// physloc_t code, the code of a PCI function, and spare part numbers.
//
// Static members only. The library shares one session of the BMC library and
// one of the PCI library among all its users in the process: each user takes
// references with init(255) when it is built and gives them back with close()
// when it is destroyed; every conversion takes a reference of its own for the
// call, which costs only a mutex while some user holds one.
#ifndef QDT_PHYSLOC_H
#define QDT_PHYSLOC_H

#include <atomic>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

#include "DataStore.h"
#include "kabmc.h"
#include "kapci.h"

// The PCI address of a function.
typedef struct pcidev_s {
    unsigned int domain;
    unsigned int bus;
    unsigned int device;
    unsigned int function;
} pcidev_t;

// The 1-based ordinal of an embedded device among the embedded devices the
// PCI library lists (functions of one device share it). Needs a PCI reference.
int getEmbeddedControllerSubSlot(PciSlotData* record);

namespace QDT {

class QDTPhysloc {
public:
    QDTPhysloc() = delete;

    // Flags: bit 0 a PCI session reference, bit 1 a BMC one. The sum of the
    // failures' results; 0 when every session asked for is open.
    static int init(const int& flags);
    static int close();
    static int close(const int& flags);
    static bool isBMCInit();
    static bool isPCIInit();

    // The SMBIOS scan for the system family and the memory numbering, once.
    static void chk_ifSmBiosScanned();
    static bool use_wave6ProcessorNumbers();

    static std::string physlocToHWLocation(const physloc_t& code);
    static std::string physlocToHWLocation(const std::string& text);
    // "QKZ:" + prefix + ":" + the unique items of the code, or + fallback
    // where it yields none.
    static std::string physlocToUniqueID(const std::string& prefix, const physloc_t& code, const int& fallback);
    // The code's location items from the outermost, joined by "-" (with
    // "-CELL" or "-IOC" for those kinds); empty where it yields none (the
    // null code, or no BMC).
    static std::string physlocToUniqueItems(const physloc_t& code);
    // Appends the location items; 0 when both vectors end up the same length
    // (nothing is appended without a BMC), 1 when they differ.
    static int createLocationInfoVectors(const physloc_t& code, std::vector<std::string>* texts,
                                         std::vector<unsigned short>* codes);
    static int createLocationInfoVectors(const std::string& text, std::vector<std::string>* texts,
                                         std::vector<unsigned short>* codes);

    static std::string getPhyslocStrFromPCITuple(const pcidev_t& tuple);
    static physloc_t getPhyslocFromPCITuple(const pcidev_t& tuple);
    // Needs a PCI reference held by the caller.
    static std::string getPartNumberFromDBby4PCIID(unsigned int domain, unsigned int bus, unsigned int device,
                                                   unsigned int function, QDT::DataStore* store);

    // Test seam: the root below which the SMBIOS tables are read (empty: the
    // running system). Forgets the result of an earlier scan.
    static void setSmBiosRootForTests(const std::string& root);

private:
    // A reference held for one conversion.
    class _SessionReference {
    public:
        _SessionReference(bool pci, bool bmc);
        ~_SessionReference();
        bool held() const { return _pciHeld == _pciWanted && _bmcHeld == _bmcWanted; }

    private:
        bool _pciWanted, _bmcWanted;
        bool _pciHeld = false, _bmcHeld = false;
    };

    static int _bmc_common_initialize();
    static int _bmc_common_destructor();
    static int _pci_common_initialize();
    static int _pci_common_destructor();
    // `report`: print a failed open (session attempts of users, not conversions).
    static int _takeBmcReference(bool report);
    static int _takePciReference(bool report);
    static bool _isTalvoren();
    static std::string _socketText(const physloc_t& code);
    // createLocationInfoVectors' items; their types only where codes is given.
    static void _appendLocationItems(const physloc_t& code, std::vector<std::string>& texts,
                                     std::vector<unsigned short>* codes);

    static pthread_mutex_t _PLmutex;
    static int _bmc_refcount;
    static BMC_t _bmcRecord;
    static std::atomic<BMC_t*> _pBMC;
    static int _pci_refcount;
    static std::atomic<bool> _pciOpen;

    static std::mutex _scanMutex;
    static std::string _smbiosRoot;
    static std::atomic<bool> _smbiosScanned;
    static std::string gproductfamily;  // written once, before _smbiosScanned
    static std::atomic<bool> _useProcessorNumbers;

    static std::atomic<bool> _isCellPlatform;
    static std::atomic<bool> _isBladeLomPlatform;
    static std::atomic<bool> _isInEnclosure;
    static std::atomic<bool> _isRootComplexPlatform;
};

}  // namespace QDT

#endif

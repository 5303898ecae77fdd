// What the PCI device and slot adapters share: their reference on the PCI
// library, the one short BMC session that tells whether the server is a blade
// and in which bay, and the walk over the library's entries.
#ifndef QDT_PCI_ADAPTER_SUPPORT_H
#define QDT_PCI_ADAPTER_SUPPORT_H

#include <cstdint>

#include "AbsentHardware.h"
#include "Logger.h"
#include "kapci.h"

namespace QDT {

// One reference on the PCI library, given back when the holder goes. The
// library counts references, so an adapter that took one and kept it would
// keep the library's tree alive after the last real user.
class PciLibraryReference {
public:
    PciLibraryReference() = default;
    ~PciLibraryReference();
    PciLibraryReference(const PciLibraryReference&) = delete;
    PciLibraryReference& operator=(const PciLibraryReference&) = delete;

    // PCI_initLib's result; the reference is held when it is 0.
    int take();
    bool held() const { return _held; }

private:
    bool _held = false;
};

// Where the server sits: in an enclosure and in which bay (BayNotSet outside
// one, or when the BMC cannot be asked).
struct BladeBay {
    static constexpr uint16_t BayNotSet = 255;
    bool inEnclosure = false;
    uint16_t bay = BayNotSet;
};

// Opens and closes one location session of the BMC library. A failed open is
// logged as a warning; a machine without a BMC is reported once per notice.
BladeBay readBladeBay(Logger& logger, AbsenceNotice& noBmc);

// Calls visit(PciSlotData&) for the library's entries 0 to count - 1. An entry
// that cannot be read ends the walk with a warning carrying the library's text.
template <typename Visit> void forEachPciEntry(Logger& logger, unsigned int count, Visit visit)
{
    for (unsigned int index = 0; index < count; ++index) {
        PciSlotData* record = nullptr;
        const int result = PCI_getSlotDataByIndex(index, &record);
        if (result != 0 || record == nullptr) {
            logger.warn("%s", PCI_strerror(result));
            return;
        }
        visit(*record);
    }
}

}  // namespace QDT

#endif

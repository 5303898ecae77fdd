/*
 * Implements the library reference, which is taken at most once and given back only when taken,
 * and the short BMC session that reads the blade bay.
 */
#include "PciAdapterSupport.h"

#include <cstring>

#include "kabmc.h"

namespace QDT {

PciLibraryReference::~PciLibraryReference()
{
    if (_held)
        PCI_closeLib();
}

int PciLibraryReference::take()
{
    // A second take adds no reference and answers 0.
    if (_held)
        return 0;
    const int result = PCI_initLib(nullptr, nullptr);
    _held = result == 0;
    return result;
}

BladeBay readBladeBay(Logger& logger, AbsenceNotice& noBmc)
{
    BladeBay where;
    BMC_t session;
    std::memset(&session, 0, sizeof session);
    const int opened = BMC_open(&session, 0, BMC_OPEN_LOCATION);
    if (opened != 0) {
        // The notice decides only whether the warning is logged; the default BladeBay is returned
        // either way.
        if (noBmc.shouldReport(bmcAbsent(opened)))
            logger.warn("BMC open failed. Check /etc/init.d/qkmgmtbase status");
        return where;
    }
    if (session.enclosure != nullptr) {
        where.inEnclosure = true;
        // The record's bay is a 32-bit number of which the low 16 bits count.
        where.bay = static_cast<uint16_t>(static_cast<uint32_t>(session.enclosure->bay) & 0xFFFF);
    }
    BMC_close(&session);
    return where;
}

}  // namespace QDT

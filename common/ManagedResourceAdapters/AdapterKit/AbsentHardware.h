// Absent hardware is logged once per process. A machine without a management
// controller or without SMBIOS tables stays without them, and some callers
// (every alert) build an adapter per use: one line per use would fill the
// log. Faults of hardware that is there are logged every time.
//
//     static QDT::AbsenceNotice noBmc;  // one per place that reports it
//     if (noBmc.shouldReport(QDT::bmcAbsent(result)))
//         _logger.info("...");
#ifndef QDT_ABSENT_HARDWARE_H
#define QDT_ABSENT_HARDWARE_H

#include <atomic>

#include "kabmc.h"

namespace QDT {

class AbsenceNotice {
public:
    // True for a fault; for an absence only the first time in the process.
    bool shouldReport(bool absent) { return !absent || !_given.exchange(true); }
    // Whether the absence has been reported already.
    bool given() const { return _given.load(); }

private:
    std::atomic<bool> _given{false};
};

// A BMC_open result that says the machine has no management controller.
inline bool bmcAbsent(int openResult)
{
    return openResult == BMC_E_NO_DEVICE;
}

// A scan result of the SMBIOS reader (SmBios) that says the machine shows no
// table: none readable, or no entry point where one is looked for. A table
// that is there but malformed is a fault.
template <typename Reader> bool smbiosAbsent(int scanResult)
{
    return scanResult == Reader::ScanUnreadable || scanResult == Reader::ScanNoAnchor;
}

}  // namespace QDT

#endif

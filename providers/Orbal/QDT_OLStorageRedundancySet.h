// The storage redundancy set of a logical drive with spares: the drive's
// data-disk extents with the spare extents standing by for them. Its
// redundancy status says whether a spare is still available; it starts at
// fully redundant and only the worker's periodic refresh changes it. It keeps
// only the drive's serial number, its identity and the key by which the
// refresh finds the drive again.
#ifndef QDT_ORBAL_QDT_OLSTORAGEREDUNDANCYSET_H
#define QDT_ORBAL_QDT_OLSTORAGEREDUNDANCYSET_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLStorageRedundancySet : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageRedundancySet";
    // RedundancyStatus values (CIM).
    static constexpr int FullyRedundant = 2;
    static constexpr int RedundancyLost = 4;

    QDT_OLStorageRedundancySet(Logger& logger, const std::string& nameSpace, int controllerIndex,
                               const OrbalLogicalDisk& logicalDisk, OrbalController* controller);

    // Key InstanceID: the class name, "-" and the drive's serial number as
    // the adapter gives it. Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Reads no controller data either: the status is the last refresh's.
    CmpiCpp::CmpiInstance getInstance() override;

    // The refresh: fully redundant while the drive reports a spare available,
    // redundancy lost otherwise, also once the drive has left the last
    // snapshot. A change is only logged; no indication is sent.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    // The drive's key; the provider core finds the set of a removed or
    // changed drive by it.
    std::string getSerialNumber() const { return _serialNumber; }

private:
    std::string _instanceID() const;

    const std::string _serialNumber;  // as the adapter gives it, blanks kept
    int _redundancyStatus = FullyRedundant;
};

}  // namespace QDT

#endif

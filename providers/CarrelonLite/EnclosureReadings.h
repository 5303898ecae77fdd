// What the enclosure classes read of the enclosure: the instance's own copy
// of the adapter's enclosure record, behind virtual getters so that tests can
// make single fields unreadable (the adapter's getters fail only without an
// enclosure record, all at once). The firmware version and the status are
// read again from the BMC by the record (see BladeMRADataObject).
#ifndef QDT_CARRELON_ENCLOSUREREADINGS_H
#define QDT_CARRELON_ENCLOSUREREADINGS_H

#include <string>
#include <vector>

#include "BladeMRADataObject.h"

namespace QDT {

class EnclosureReadings {
public:
    explicit EnclosureReadings(const BladeMRADataObject& enclosure) : _enclosure(enclosure) {}
    virtual ~EnclosureReadings() = default;
    EnclosureReadings(const EnclosureReadings&) = delete;
    EnclosureReadings& operator=(const EnclosureReadings&) = delete;

    // Each answers BladeMRADataObject::Ok and fills its output, or another
    // value with the output untouched.
    virtual int getEnclosureName(std::string& out) const { return _enclosure.getEnclosureName(out); }
    virtual int getEnclosureProdID(std::string& out) const { return _enclosure.getEnclosureProdID(out); }
    virtual int getEnclosureSerial(std::string& out) const { return _enclosure.getEnclosureSerial(out); }
    virtual int getEnclosureModel(std::string& out) const { return _enclosure.getEnclosureModel(out); }
    virtual int getEnclosureDNS(std::string& out) const { return _enclosure.getEnclosureDNS(out); }
    virtual int getEnclosureIP(std::string& out) const { return _enclosure.getEnclosureIP(out); }
    virtual int getEnclosureIPv6(std::string& out) const { return _enclosure.getEnclosureIPv6(out); }
    virtual int getEnclosureManagedAddr(std::vector<std::string>& out) const
    {
        return _enclosure.getEnclosureManagedAddr(out);
    }
    virtual int getRackName(std::string& out) const { return _enclosure.getRackName(out); }
    virtual int getRackUUID(std::string& out) const { return _enclosure.getRackUUID(out); }
    virtual int getEnclosureFWVer(std::string& out) { return _enclosure.getEnclosureFWVer(out); }
    virtual int getEnclosureOpStatus(operationalStatus& status) { return _enclosure.getEnclosureOpStatus(status); }

private:
    BladeMRADataObject _enclosure;
};

}  // namespace QDT

#endif

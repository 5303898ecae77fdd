// The enclosure that holds this server, a value the caller owns and the
// adapter fills. Outside an enclosure (a fresh object, or a server that is
// not a blade) every getter answers Unavailable and leaves its output alone.
// The firmware version and the status are read again from the BMC on request.
#ifndef QDT_BLADE_MRA_DATA_OBJECT_H
#define QDT_BLADE_MRA_DATA_OBJECT_H

#include <string>
#include <vector>

#include "BladeData.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "kabmc.h"

class BladeMRADataObject {
public:
    static constexpr int Ok = 0;
    // Not in an enclosure; for the status also: could not be read.
    static constexpr int Unavailable = 1;
    static constexpr int RefreshFailed = 3;

    explicit BladeMRADataObject(Logger& logger);
    BladeMRADataObject(const BladeMRADataObject&) = default;
    BladeMRADataObject& operator=(const BladeMRADataObject&) = default;
    ~BladeMRADataObject();

    int getEnclosureName(std::string& out) const { return _get(_data.name, out); }
    int getEnclosureProdID(std::string& out) const { return _get(_data.productId, out); }
    int getEnclosureSerial(std::string& out) const { return _get(_data.serialNumber, out); }
    int getEnclosureModel(std::string& out) const { return _get(_data.model, out); }
    int getEnclosureDNS(std::string& out) const { return _get(_data.dnsName, out); }
    int getEnclosureIP(std::string& out) const { return _get(_data.ipv4Address, out); }
    int getEnclosureIPv6(std::string& out) const { return _get(_data.ipv6Address, out); }
    int getEnclosureManagedAddr(std::vector<std::string>& out) const { return _get(_data.managedAddresses, out); }
    int getRackName(std::string& out) const { return _get(_data.rackName, out); }
    int getRackUUID(std::string& out) const { return _get(_data.rackUid, out); }

    // The version read now; when that fails, the one this object holds.
    // A version read now becomes the one this object holds.
    int getEnclosureFWVer(std::string& out);
    // The version read now through a new session: Ok, Unavailable or
    // RefreshFailed (no session, or it carries no enclosure record), then
    // `out` is untouched.
    int updateEnclosureFWVer(std::string& out);
    // OK, Degraded or Error from the enclosure status sensor (OK when the
    // BMC offers none).
    int getEnclosureOpStatus(QDT::operationalStatus& status);

    // The enclosure status sensor's record in the session's sensor list, or null.
    static const BMC_SDR_t* getEnclosureSDR(BMC_t* session);

    bool isBlade() const { return _data.inEnclosure; }

private:
    friend class BladeMRA;

    template <typename T> int _get(const T& field, T& out) const
    {
        if (!_data.inEnclosure)
            return Unavailable;
        out = field;
        return Ok;
    }

    Logger _logger;
    enclosureData _data;
};

#endif

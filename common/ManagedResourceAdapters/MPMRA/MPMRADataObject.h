// The management-processor record a provider reads: the adapter copies a
// record in, the provider reads it through getters that answer 0 with the
// value or 1 when there is none (the out-parameter then left as it was).
#ifndef QDT_MPMRA_DATA_OBJECT_H
#define QDT_MPMRA_DATA_OBJECT_H

#include <string>
#include <vector>

#include "Logger.h"
#include "mpData.h"

class MPMRADataObject {
public:
    explicit MPMRADataObject(Logger& logger);
    ~MPMRADataObject();
    MPMRADataObject(const MPMRADataObject&) = default;
    MPMRADataObject& operator=(const MPMRADataObject&) = default;

    void setMPData(mpData& record);
    int setMPNICCondition(mpNICCondEnum condition);
    int setMPFWVer(std::string version);
    int setMPDate(long date);

    int getMPEnabled(mpEnabledEnum& value) const;
    int getMPType(mpTypeEnum& value) const;
    int getMPNICCondition(mpNICCondEnum& value) const;
    int getMPProtocols(std::vector<mpProtoEnum>& value) const;
    int getMPUID(std::string& value) const;
    int getMPURL(std::string& value) const;
    int getMPFWVer(std::string& value) const;
    int getMPDate(long& value) const;
    int getMPHWVer(unsigned int& value) const;
    // From the kind table; "Unknown" and 1 for a kind it does not name.
    int getMPProductName(std::string& value) const;
    int getMPFirmwareFamily(std::string& value) const;
    int getMPLicense(mpActivLicenseEnum& value) const;
    int getMPLicenseKey(std::string& value) const;
    int getMPIPv6Addr(std::string& value) const;
    int getMPIPv6SubnetPrefixLength(unsigned short& value) const;
    int getMPIPv6GatewayAddr(std::string& value) const;
    int getMPIPv4Addr(std::string& value) const;
    int getMPIPv4SubnetMask(std::string& value) const;
    int getMPIPv4GatewayAddr(std::string& value) const;
    int getMPPermanentAddr(std::string& value) const;
    int getMPHostName(std::string& value) const;

private:
    Logger _logger;
    mpData _data;
};

#endif

// One management processor as the management-processor adapter reports it:
// a plain record, copied field by field. Providers pass the enumerations on
// unchanged as CIM property values.
#ifndef QDT_MP_DATA_H
#define QDT_MP_DATA_H

#include <cstdint>
#include <string>
#include <vector>

// CIM enabled-state codes; 0 only in a record that no data source filled.
enum mpEnabledEnum : int32_t {
    mpEnabledUnset = 0,
    mpEnabled = 2,
    mpDisabled = 3,
};

// Processor kinds; the kind table of MPMRADataObject names them. 10 has no name.
enum mpTypeEnum : int32_t {
    mpTypeUnknown = 0,
    mpTypeOther = 1,
    mpTypeTVE2 = 2,
    mpTypePym = 3,
    mpTypePym2 = 4,
    mpTypeCorvaneMP = 5,
    mpTypeCorvanePym = 6,
    mpTypeCorvanePym2 = 7,
    mpTypeVL100 = 8,
    mpTypePym3 = 9,
    mpTypePym4 = 11,
};

// Condition of the processor's network interface.
enum mpNICCondEnum : int32_t {
    mpNICUnknown = 0,
    mpNICOK = 2,
    mpNICDisabled = 3,
    mpNICSharedWithHost = 4,  // the processor works through the host's NIC
    mpNICDisconnected = 5,
    mpNICFailed = 6,
};

// Management-protocol codes; they carry no names here.
enum mpProtoEnum : int32_t {};

// 0 not determined, 1 the processor reported no licence information, 2 to 5
// licence kinds from the processor's four licence flags.
enum mpActivLicenseEnum : int32_t {
    mpLicenseUndetermined = 0,
    mpLicenseNone = 1,
};

struct mpData {
    mpEnabledEnum mpEnabled = mpEnabledUnset;
    mpTypeEnum mpType = mpTypeUnknown;
    mpNICCondEnum mpNICCondition = mpNICUnknown;
    std::vector<mpProtoEnum> mpProtocols;
    std::string mpUID;
    std::string mpHostName;
    std::string mpIPv6Addr;
    uint16_t mpIPv6SubnetPrefixLength = 0;
    std::string mpIPv6GatewayAddr;
    std::string mpIPv4Addr;
    std::string mpIPv4SubnetMask;
    std::string mpIPv4GatewayAddr;
    std::string mpPermanentAddr;  // twelve upper-case hexadecimal digits
    std::string mpURL;
    std::string mpFWVer;
    std::string mpNICLabel;  // "Private", "Customer", "VM Host" or empty
    int64_t mpDate = 0;      // seconds since the epoch; 0: none
    uint32_t mpHWVer = 0;
    mpActivLicenseEnum mpLicense = mpLicenseUndetermined;
    std::string mpLicenseKey;  // device data: never logged
};

#endif

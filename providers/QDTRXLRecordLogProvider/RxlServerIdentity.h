// Who the server is, as every RXL entry reports it: read once, when the
// provider is made, and never refreshed.
#ifndef QDT_RXLRECORDLOG_RXLSERVERIDENTITY_H
#define QDT_RXLRECORDLOG_RXLSERVERIDENTITY_H

#include <cstdint>
#include <string>

namespace QDT {

struct RxlServerIdentity {
    std::string systemProductName;
    std::string hostName;
    std::string systemSerialNumber;
    std::string systemProductID;
    int32_t osType = 0;  // CIM operating-system type: 36 Linux, 39 the other kind, 0 unknown
};

}  // namespace QDT

#endif

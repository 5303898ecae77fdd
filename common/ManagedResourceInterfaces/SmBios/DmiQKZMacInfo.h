// OEM type 209: the MAC addresses of the embedded network ports.
#ifndef QDT_DMI_QKZ_MAC_INFO_H
#define QDT_DMI_QKZ_MAC_INFO_H

#include "DmiElement.h"

// The address bytes in transmission order.
struct MacAddress {
    unsigned char bytes[6];
};

class DmiQKZMacInfo : public DmiElement {
public:
    static constexpr unsigned char Type = 209;

    explicit DmiQKZMacInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    uint8_t numberOfMacAddresses = 0;
    std::vector<MacAddress> macAddresses;
};

#endif

// OEM type 226: the server's virtual serial number and UUID.
#ifndef QDT_DMI_QKZ_VIRTUAL_ID_H
#define QDT_DMI_QKZ_VIRTUAL_ID_H

#include "DmiElement.h"

class DmiQKZVirtualID : public DmiElement {
public:
    static constexpr unsigned char Type = 226;

    explicit DmiQKZVirtualID(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string virtualSerialNumber;
    std::string virtualUuid;
};

#endif

// SMBIOS type 1: the server's identity (maker, model, serial number, UUID).
#ifndef QDT_DMI_SYSTEM_H
#define QDT_DMI_SYSTEM_H

#include "DmiElement.h"

class DmiSystem : public DmiElement {
public:
    static constexpr unsigned char Type = 1;

    explicit DmiSystem(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string manufacturer;
    std::string productName;
    std::string version;
    std::string serialNumber;
    // Text form of the 16 bytes at offset 8; it stays empty when the structure is shorter than 25
    // bytes.
    std::string uuid;
    // Raw byte from offset 24, or 0 when that byte is absent.
    uint8_t wakeUpType = 0;
    std::string skuNumber;
    std::string family;
};

#endif

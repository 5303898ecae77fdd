// OEM type 195: the server system identifier string.
#ifndef QDT_DMI_QKZ_SERVER_SYSTEM_ID_H
#define QDT_DMI_QKZ_SERVER_SYSTEM_ID_H

#include "DmiElement.h"

class DmiQKZServerSystemId : public DmiElement {
public:
    static constexpr unsigned char Type = 195;

    explicit DmiQKZServerSystemId(const DmiElement& header);
    void print() override;
    void decode() override;

    // The raw byte at offset 4, kept as a number; decode also reads that same offset as a string
    // into serverSystemIdStr.
    uint8_t serverIdStringHandle = 0;
    std::string serverSystemIdStr;
};

#endif

// OEM type 224: the state of the trusted platform module.
#ifndef QDT_DMI_QKZ_TPM_STATUS_H
#define QDT_DMI_QKZ_TPM_STATUS_H

#include "DmiElement.h"

class DmiQKZTPMStatus : public DmiElement {
public:
    static constexpr unsigned char Type = 224;

    explicit DmiQKZTPMStatus(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t tpmHandle = 0;
    uint8_t tpmStatus = 0;
};

#endif

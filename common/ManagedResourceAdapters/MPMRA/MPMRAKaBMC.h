// The management-processor adapter over the BMC library: one record per NIC
// of the processor, from a session opened for the processor's NIC and
// firmware lists. This source has no fresh NIC reading, no firmware date and
// nothing to write a host name into.
#ifndef QDT_MPMRA_KABMC_H
#define QDT_MPMRA_KABMC_H

#include "MPMRA.h"
#include "kabmc.h"

class MPMRAKaBMC : public MPMRA {
public:
    explicit MPMRAKaBMC(Logger& logger);
    ~MPMRAKaBMC() override;

    int setOSHostNameInMP(const std::string& hostName) override;
    void gatherData() override;
    void getUpdatedMPNicStatus(mpNICCondEnum& condition) override;
    int updateMPFW(mpData& record) override;

private:
    // Opens a session for the processor's lists; logs a failure (an absent
    // controller once per process) and gives the library's result.
    int _open(BMC_t& session);
    void _fillNic(mpData& record, const BMC_t& session, int index);
};

#endif

// The forward-progress log (FPL) as a CIM record log, provider name
// "QDTFPLRecordLog": read-only and passive, with no periodic work and no
// indications.
#ifndef QDT_IPMIRECORDLOGS_QDTFPLRECORDLOGPROVIDER_H
#define QDT_IPMIRECORDLOGS_QDTFPLRECORDLOGPROVIDER_H

#include "IpmiRecordLogProvider.h"

namespace QDT {

class QDTFPLRecordLogProvider : public IpmiRecordLogProvider<FplLog> {
public:
    QDTFPLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

protected:
    // Nothing to do, on any path.
    uint32_t performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Records are not added to this log: CMPI status 7.
    uint32_t addEntry(const std::string& bytes) override;
};

}  // namespace QDT

#endif

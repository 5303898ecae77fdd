/*
 * Fills in the FPL provider's hooks as fixed answers: it may always unload, its periodic work
 * reports 0, and any attempt to add an entry throws CMPI not-supported.
 */
#include "QDTFPLRecordLogProvider.h"

#include "QDTUtil.h"

namespace QDT {

QDTFPLRecordLogProvider::QDTFPLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), IpmiRecordLogProvider<FplLog>(broker, logger)
{
    QDTUtil::setBroker(broker);
}

int QDTFPLRecordLogProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return OkToUnload;
}

uint32_t QDTFPLRecordLogProvider::performWork(const CmpiCpp::CmpiContext&)
{
    return 0;
}

uint32_t QDTFPLRecordLogProvider::addEntry(const std::string&)
{
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

}  // namespace QDT

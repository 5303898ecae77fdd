#include "FLCAlertIndication.h"

#include "FLCIndicationDB.h"

namespace {

std::optional<QDT::IndDBRec> catalogueRow(const std::string& indicationClass, int eventID)
{
    QDT::IndDBRec row;
    if (!FLCIndicationDB::getINDBRecord(indicationClass, eventID, row))
        return std::nullopt;
    return row;
}

}  // namespace

FLCAlertIndication::FLCAlertIndication(Logger& logger, const std::string& indicationClass, int eventID)
    : FLCAlertIndication(logger, indicationClass, catalogueRow(indicationClass, eventID))
{
}

FLCAlertIndication::FLCAlertIndication(Logger& logger, const std::string& indicationClass,
                                       const std::optional<QDT::IndDBRec>& row)
    : QKAlertIndication(logger, indicationClass, FLCIndicationDB::NameSpace, row ? row->getSeverity() : 0)
{
    _logger.info("FLCAlertIndication cxtor()");
    setProviderVersion("3.1.0.32");
    setHWFirmwareVersion("3.0.1");
    setHWManufacturer(SimulatedManufacturer);
    setHWSerialNumber(SimulatedSerialNumber);
    setDeviceModel(SimulatedDeviceModel);
    setDeviceControllerLogicalLocation("nowhere");

    if (!row)
        return;
    setFromEventRow(*row);
    setEventSubCategory(static_cast<int>(row->getEventSubCategory()));
}

FLCAlertIndication::~FLCAlertIndication() = default;

/*
 * Builds a simulated alert from its event's catalogue row. The public constructor fetches the row
 * first, so the delegated constructor can pass the row's severity to the base. The delegated
 * constructor then sets the fixed simulated hardware values and, when a row exists, copies in its
 * fields, sub-category, numbered summary and located description. The raw description is kept so
 * that setLocation can re-place a location later.
 */
#include "FLCAlertIndication.h"

#include "FLCIndicationDB.h"

namespace {

const char* const UnknownPlace = "Unknown";

// Returns an empty optional when the catalogue refuses the class or event, so the default-built
// row is never passed on.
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

    // Without a row, only the fixed values and severity 0 stand; _rowDescription stays empty, so
    // setLocation leaves the description alone.
    if (!row)
        return;
    setFromEventRow(*row);
    setEventSubCategory(static_cast<int>(row->getEventSubCategory()));
    numberSummary();
    _rowDescription = row->getDescription();
    setDescription(QDT::placeInRowText(_rowDescription, UnknownPlace));
}

void FLCAlertIndication::setLocation(const std::string& encodingPhysicalLocation, const std::string& locationText)
{
    setHWEncodingPhysicalLocation(encodingPhysicalLocation);
    setHWLogicalLocation(locationText);
    // The text is placed from the kept row text rather than the current description, so repeated
    // calls work; an empty location text still gives "Unknown".
    if (!_rowDescription.empty())
        setDescription(QDT::placeInRowText(_rowDescription, locationText.empty() ? UnknownPlace : locationText));
}

FLCAlertIndication::~FLCAlertIndication() = default;

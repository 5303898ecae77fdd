/*
 * Publishes the PCI slot of each HBA. The key is the unique location name, so two records with the
 * same slot number get distinct paths. The plain location name fills the position and tag
 * properties.
 */
#include "QDT_SCSIHBALocation.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBALocation::QDT_SCSIHBALocation(Logger& logger, const std::string& nameSpace, int index,
                                         scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::LocationClassName, index, record, records)
{
}

void QDT_SCSIHBALocation::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    // Example: slot 3 at index 0 gives "PCISLOT-3", and a second slot-3 record at index 2 gives
    // "PCISLOT-3:2".
    path.addKey("Name", view.uniqueLocationName());
}

void QDT_SCSIHBALocation::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    // Example: model "M" in slot 255 gives "M in Embedded slot", and in slot 4 gives "M in slot
    // 4".
    const std::string caption = view.modelName() + view.slotPhrase();
    // The plain name, without the index suffix. Repeated slots share PhysicalPosition and the tag
    // even though their Name keys differ.
    const std::string location = view.locationName();
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("Name", view.uniqueLocationName());
    instance.addProperty("PhysicalPosition", location);
    instance.addProperty("ElementLocationTag", location);
    instance.addProperty("ElementLocationTagDesc", uint16_t(1));
    instance.addProperty("LocationInformation", SCSIHBA::stringArray({location}));
    instance.addProperty("LocationInfoDesc", SCSIHBA::uint16Array({3}));
}

}  // namespace QDT

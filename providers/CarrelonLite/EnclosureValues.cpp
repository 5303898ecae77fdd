/*
 * Derives what the enclosure classes show alike: the status read now, or Unknown when unreadable,
 * and the label with the name appended when it can be read.
 */
#include "EnclosureValues.h"

#include "CarrelonConstants.h"

namespace QDT {

operationalStatus currentEnclosureStatus(EnclosureReadings& enclosure)
{
    operationalStatus status = OpStatusUnknown;
    if (enclosure.getEnclosureOpStatus(status) != BladeMRADataObject::Ok)
        return OpStatusUnknown;
    return status;
}

std::string enclosureLabel(const EnclosureReadings& enclosure)
{
    std::string label = Carrelon::EnclosureLabel;
    std::string name;
    if (enclosure.getEnclosureName(name) == BladeMRADataObject::Ok)
        label += " " + name;
    return label;
}

}  // namespace QDT

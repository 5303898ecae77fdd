// What the enclosure classes show alike of the enclosure: its status read now
// and its label.
#ifndef QDT_CARRELON_ENCLOSUREVALUES_H
#define QDT_CARRELON_ENCLOSUREVALUES_H

#include <string>

#include "EnclosureReadings.h"
#include "OperationalStatus.h"

namespace QDT {

// The enclosure's status read now from its sensor; Unknown (0) when it
// cannot be read.
operationalStatus currentEnclosureStatus(EnclosureReadings& enclosure);

// "QK Carrelon enclosure", with a blank and the enclosure's name when it can be read.
std::string enclosureLabel(const EnclosureReadings& enclosure);

}  // namespace QDT

#endif

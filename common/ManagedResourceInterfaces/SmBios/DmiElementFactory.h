// Makes the object of one SMBIOS structure: the class of its type, decoded.
#ifndef QDT_DMI_ELEMENT_FACTORY_H
#define QDT_DMI_ELEMENT_FACTORY_H

#include <memory>

#include "DmiElement.h"

// A type without a class of its own gives a plain element named "Unknown".
std::unique_ptr<DmiElement> makeDecodedDmiElement(const DmiElement& header);

#endif

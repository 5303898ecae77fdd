#include "QDT_OLFirmwareArraySystem.h"

#include <cstdint>
#include <vector>

namespace QDT {

// The array system first, in the keys and the test.
const AssociationShape Orbal::FirmwareArraySystem =
    AssociationShape("QDT_OLFirmwareArraySystem", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst()
        .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6})
        .with("UpgradeCondition", uint16_t(3));

}  // namespace QDT

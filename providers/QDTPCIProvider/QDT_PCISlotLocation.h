// Where a PCI slot is: keyed by the text form of the slot's location code
// and its unique identifier, with the location items of the code (none
// without the maker's BMC).
#ifndef QDT_PCI_QDT_PCISLOTLOCATION_H
#define QDT_PCI_QDT_PCISLOTLOCATION_H

#include <string>

#include "CmpiManagedElement.h"
#include "PCISlotMRADataObject.h"

namespace QDT {

class QDT_PCISlotLocation : public CmpiManagedElement {
public:
    // The slot's data object and number; the data object must outlive this instance.
    QDT_PCISlotLocation(Logger& logger, const std::string& nameSpace, int slotNumber, PCISlotMRADataObject* data);

    CmpiCpp::CmpiObjectPath getPath() override;
    // CMPI status 100 when the location items and their kinds do not pair up.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _name(const physloc_t& code) const;

    int _slotNumber;
    PCISlotMRADataObject* _data;
};

}  // namespace QDT

#endif

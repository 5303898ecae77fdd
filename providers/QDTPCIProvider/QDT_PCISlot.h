// One PCI slot as the slot adapter reports it, tagged by the location items
// of its code ("QKZ:QDT_PCISlot:" and the slot number when the code has
// none). Every request reads the data object again.
#ifndef QDT_PCI_QDT_PCISLOT_H
#define QDT_PCI_QDT_PCISLOT_H

#include <string>

#include "CmpiManagedElement.h"
#include "PCISlotMRADataObject.h"

namespace QDT {

class QDT_PCISlot : public CmpiManagedElement {
public:
    // The data object stays the adapter's; it must outlive this instance.
    QDT_PCISlot(Logger& logger, const std::string& nameSpace, int slotNumber, PCISlotMRADataObject* data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _tag() const;

    PCISlotMRADataObject* _data;
    int _slotNumber;
};

}  // namespace QDT

#endif

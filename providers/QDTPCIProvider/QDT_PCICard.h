// One PCI card: the functions the provider found one after another in the
// same slot. Tagged "PCI Card " and its number, counted from 1 in the order
// of the cards' first functions.
#ifndef QDT_PCI_QDT_PCICARD_H
#define QDT_PCI_QDT_PCICARD_H

#include <string>

#include "CmpiManagedElement.h"
#include "PCIDeviceMRADataObject.h"

namespace QDT {

class QDT_PCICard : public CmpiManagedElement {
public:
    // firstFunction is the function that started the card; it is kept, not read.
    QDT_PCICard(Logger& logger, const std::string& nameSpace, int cardNumber, PCIDeviceMRADataObject* firstFunction);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _tag() const;

    int _cardNumber;
    PCIDeviceMRADataObject* _firstFunction;
};

}  // namespace QDT

#endif

// Names of the PCI plug-in: its provider, its classes and its alert class.
#ifndef QDT_PCI_PCICONSTANTS_H
#define QDT_PCI_PCICONSTANTS_H

namespace QDT {
namespace PCI {

static const char* const ProviderName = "QDTPCI";
static const char* const NameSpace = "root/qkz";

static const char* const DeviceClassName = "QDT_PCIDevice";
static const char* const CardClassName = "QDT_PCICard";
static const char* const SlotClassName = "QDT_PCISlot";
static const char* const SlotLocationClassName = "QDT_PCISlotLocation";
static const char* const IndicationClassName = "QDT_PCIIndication";

}  // namespace PCI
}  // namespace QDT

#endif

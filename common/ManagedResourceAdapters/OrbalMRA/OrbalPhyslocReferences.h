// References to the physical-location library's PCI and BMC sessions, held
// for the life of the object. Each session is taken on its own, so only the
// references actually taken are given back (a machine without a BMC takes
// the PCI one alone).
#ifndef ORBAL_PHYSLOC_REFERENCES_H
#define ORBAL_PHYSLOC_REFERENCES_H

#include "QDTPhysloc.h"

class OrbalPhyslocReferences {
public:
    OrbalPhyslocReferences() : _pci(QDT::QDTPhysloc::init(1) == 0), _bmc(QDT::QDTPhysloc::init(2) == 0) {}
    ~OrbalPhyslocReferences()
    {
        if (_bmc)
            QDT::QDTPhysloc::close(2);
        if (_pci)
            QDT::QDTPhysloc::close(1);
    }
    OrbalPhyslocReferences(const OrbalPhyslocReferences&) = delete;
    OrbalPhyslocReferences& operator=(const OrbalPhyslocReferences&) = delete;

private:
    const bool _pci;
    const bool _bmc;
};

#endif

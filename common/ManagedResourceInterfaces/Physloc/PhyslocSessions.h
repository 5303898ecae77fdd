// The physical-location library's shared sessions (PCI and BMC) held for as
// long as the holder lives. Each is taken on its own and only the references
// actually taken are given back, so a failed open never releases another
// user's reference (as init(255) followed by close() would). A holder that
// needs only one of them names it: PhyslocSessions(PhyslocSessions::BmcSession).
#ifndef QDT_PHYSLOCSESSIONS_H
#define QDT_PHYSLOCSESSIONS_H

#include "QDTPhysloc.h"

namespace QDT {

class PhyslocSessions {
public:
    static constexpr int PciSession = 1;
    static constexpr int BmcSession = 2;

    PhyslocSessions() : PhyslocSessions(PciSession | BmcSession) {}
    explicit PhyslocSessions(int sessions)
        : _pci((sessions & PciSession) != 0 && QDTPhysloc::init(PciSession) == 0),
          _bmc((sessions & BmcSession) != 0 && QDTPhysloc::init(BmcSession) == 0)
    {
    }
    ~PhyslocSessions()
    {
        if (_bmc)
            QDTPhysloc::close(BmcSession);
        if (_pci)
            QDTPhysloc::close(PciSession);
    }
    PhyslocSessions(const PhyslocSessions&) = delete;
    PhyslocSessions& operator=(const PhyslocSessions&) = delete;

private:
    bool _pci;
    bool _bmc;
};

}  // namespace QDT

#endif

// The provider's one HBA system, keyed by the server's system UUID (read
// once, empty without SMBIOS). Its status is the worst of all FC ports'; with
// no port it is 0, "Unknown".
#ifndef QDT_FCHBA_QDT_FCHBACOMPUTERSYSTEM_H
#define QDT_FCHBA_QDT_FCHBACOMPUTERSYSTEM_H

#include <string>
#include <utility>
#include <vector>

#include "FCHBAElement.h"
#include "QDT_FCHBAFCPort.h"

namespace QDT {

class QDT_FCHBAComputerSystem : public FCHBAElement {
public:
    QDT_FCHBAComputerSystem(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Every FC port of the provider (owned by its collection); set once, before requests.
    void setPorts(std::vector<QDT_FCHBAFCPort*> ports) { _ports = std::move(ports); }
    const std::vector<QDT_FCHBAFCPort*>& ports() const { return _ports; }

private:
    std::vector<QDT_FCHBAFCPort*> _ports;
    std::string _name;
};

}  // namespace QDT

#endif

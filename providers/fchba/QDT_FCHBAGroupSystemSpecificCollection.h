// The one consolidated status of all Fibre Channel ports, which the worker
// posts on each run: the worst port status, OK with no port.
#ifndef QDT_FCHBA_QDT_FCHBAGROUPSYSTEMSPECIFICCOLLECTION_H
#define QDT_FCHBA_QDT_FCHBAGROUPSYSTEMSPECIFICCOLLECTION_H

#include <string>
#include <utility>
#include <vector>

#include "FCHBAElement.h"
#include "QDT_FCHBAFCPort.h"

namespace QDT {

class QDT_FCHBAGroupSystemSpecificCollection : public FCHBAElement {
public:
    QDT_FCHBAGroupSystemSpecificCollection(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Every FC port of the provider (owned by its collection); set once, before requests.
    void setPorts(std::vector<QDT_FCHBAFCPort*> ports) { _ports = std::move(ports); }
    const std::vector<QDT_FCHBAFCPort*>& ports() const { return _ports; }

private:
    std::vector<QDT_FCHBAFCPort*> _ports;
};

}  // namespace QDT

#endif

// The initiator SAS port: one of the controller's own SAS ports (1I, 2I, 1E
// and so on, as the board names them), a port of its array system. Its
// status is fixed; it stays OK whether or not anything is attached.
#ifndef QDT_ORBAL_QDT_OLISASPORT_H
#define QDT_ORBAL_QDT_OLISASPORT_H

#include <string>

#include "OrbalSASInstance.h"

namespace QDT {

class QDT_OLISASPort : public OrbalInitiatorInstance {
public:
    static constexpr const char* ClassName = "QDT_OLISASPort";

    // port: a name from OrbalControllerData::getOLPorts.
    QDT_OLISASPort(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller,
                   const std::string& port);

private:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif

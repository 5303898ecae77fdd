/*
 * Wraps the request's own instance result and adds the posted group status to computer-system
 * instances before passing them on, while instances of other classes go through untouched. Element
 * 0 of the operational-status array is read as the combined status: it picks HealthState and
 * Status, and it is the only description that can get the subsystem prefix. An array of one
 * element reads as nothing posted, giving health 0 and status "OK" whatever that element holds.
 * The array is expected to hold at least one element, since element 0 is read whenever the size is
 * not one.
 */
#include "AddOpStatusInstanceResult.h"

#include "OperationalStatus.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const SubsystemStatusPrefix =
    "One or more of the subsystems that make up this computer system have an Operational status value of ";

std::string statusName(uint16_t value)
{
    return opstatusToString(opstatusFromUint16(value));
}

}  // namespace

AddOpStatusInstanceResult::AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& result,
                                                     const CmpiCpp::CmpiArray& operationalStatus,
                                                     const CmpiCpp::CmpiArray& classNames,
                                                     time_t timeOfLastStateChange)
    : _result(result),
      _operationalStatus(operationalStatus),
      _operationalStatusClassNames(classNames),
      _timeOfLastStateChange(timeOfLastStateChange)
{
}

// The status goes on the instance handed in, built for this request, never
// on a clone of it: some object managers corrupt arrays added to a clone.
void AddOpStatusInstanceResult::deliver(const CmpiCpp::CmpiInstance& instance)
{
    if (!(instance.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName))) {
        _result.deliver(instance);
        return;
    }
    // Wraps the same CMPI object rather than a copy, so the properties added below are on the
    // instance delivered at the end.
    CmpiCpp::CmpiInstance handed = CmpiCpp::CmpiInstance::borrow(instance.toCMPI());
    handed.addProperty("OperationalStatus", _operationalStatus);
    handed.addProperty("OperationalStatusClassNames", _operationalStatusClassNames);
    handed.addProperty("StatusDescriptions", _statusDescriptions());
    handed.addProperty("HealthState", _healthState());
    handed.addProperty("Status", _statusText());
    handed.addProperty("TimeOfLastStateChange",
                       CmpiCpp::makeCmpiDateTime(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _timeOfLastStateChange));
    _result.deliver(instance);
}

uint16_t AddOpStatusInstanceResult::_combinedStatus() const
{
    return static_cast<uint16_t>(_operationalStatus.getElementAt(0));
}

CmpiCpp::CmpiArray AddOpStatusInstanceResult::_statusDescriptions() const
{
    const unsigned count = _operationalStatus.getSize();
    CmpiCpp::CmpiArray descriptions =
        CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), count, CMPI_string);
    for (unsigned i = 0; i < count; ++i) {
        const uint16_t value = static_cast<uint16_t>(_operationalStatus.getElementAt(i));
        // Only index 0 gets the prefix, and only when it is not OK: {Degraded, OK} gives the
        // prefix plus Degraded's name, then OK's name alone.
        const bool degradedWhole = i == 0 && value != OpStatusOK;
        descriptions.setElementAt(i, (degradedWhole ? SubsystemStatusPrefix : "") + statusName(value));
    }
    return descriptions;
}

// Nothing posted: the health is not known.
uint16_t AddOpStatusInstanceResult::_healthState() const
{
    if (_operationalStatus.getSize() == 1)
        return 0;
    // QDTUtil maps this from the combined status in element 0.
    return QDTUtil::opstatusToHealthState(opstatusFromUint16(_combinedStatus()));
}

std::string AddOpStatusInstanceResult::_statusText() const
{
    if (_operationalStatus.getSize() == 1)
        return "OK";
    // OK reads "OK", both error kinds read "Error", and every other status reads "Degraded".
    switch (opstatusFromUint16(_combinedStatus())) {
    case OpStatusOK:
        return "OK";
    case OpStatusError:
    case OpStatusNonRecoverableError:
        return "Error";
    default:
        return "Degraded";
    }
}

}  // namespace QDT

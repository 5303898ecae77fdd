// "QDT_ComputerSystemChassis": a chassis that houses the computer system.
// On the Talvoren and Brisvale platforms there is one per blade record of the
// computer-system adapter, keyed and described by that record (the platform
// form); on every other server there is one, Tag "1", described by the
// computer-system data (the ordinary form). The form and the Tag are fixed at
// construction; QDTUtil::getChassisPath names the same paths.
#ifndef QDT_BASESERVER_QDT_COMPUTERSYSTEMCHASSIS_H
#define QDT_BASESERVER_QDT_COMPUTERSYSTEMCHASSIS_H

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemChassisMRADataObject.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

class QDT_ComputerSystemChassis : public CmpiManagedInstance {
public:
    // Keeps copies of both data objects; `chassisData` is read only in the
    // platform form. `repeatPosition` is 0 for the first blade record with its
    // blade number; a later record with the same number gives its 1-based
    // position among the blade records, which its Tag carries after the
    // number ("2-3") so that its path is its own.
    QDT_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                              const ComputerSystemChassisMRADataObject& chassisData,
                              const ComputerSystemMRADataObject& systemData, unsigned repeatPosition = 0);
    ~QDT_ComputerSystemChassis() override;

    // nameSpace:QDT_ComputerSystemChassis.CreationClassName="QDT_ComputerSystemChassis",Tag="<tag>"; a
    // platform chassis whose record has no OEM value has no Tag key.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    bool _platformForm() const { return _isTalvoren || _isBrisvale; }
    // The Tag key's value, or false when there is none.
    bool _tag(std::string& tag) const;
    void _addPlatformProperties(CmpiCpp::CmpiInstance& instance);
    void _addOrdinaryProperties(CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    const ComputerSystemChassisMRADataObject _chassisData;
    const ComputerSystemMRADataObject _systemData;
    bool _isTalvoren = false;
    bool _isBrisvale = false;
    const unsigned _repeatPosition;
};

}  // namespace QDT

#endif

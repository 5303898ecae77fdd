// "QDT_ServerProduct": the server as a product (vendor, name, SKU, serial
// number, version). On the Talvoren platform there is one per blade, named
// by the blade record; elsewhere one, named by the computer-system data. The
// platform is the one the system data named when the object was made.
#ifndef QDT_BASESERVER_QDT_SERVERPRODUCT_H
#define QDT_BASESERVER_QDT_SERVERPRODUCT_H

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemChassisMRADataObject.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"
#include "ProductKeys.h"

namespace QDT {

class QDT_ServerProduct : public CmpiManagedInstance {
public:
    // Keeps copies of both records; `bladeData` is read only on the Talvoren
    // platform. `repeatPosition` is 0 unless an earlier blade's product has
    // the same keys: then it is this blade's 1-based position among the blade
    // records, which its IdentifyingNumber carries after the serial number
    // ("SN-3") so that its path is its own.
    QDT_ServerProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& systemData,
                      const ComputerSystemChassisMRADataObject& bladeData, unsigned repeatPosition = 0);
    ~QDT_ServerProduct() override;

    // nameSpace:QDT_ServerProduct.Vendor=...,Name=...,SKUNumber=...,IdentifyingNumber=...,Version=...
    // (no SKUNumber on the Brisvale platform)
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    ProductKeys _keys() const;

    std::string _nameSpace;
    Logger _logger;
    const ComputerSystemMRADataObject _systemData;
    const ComputerSystemChassisMRADataObject _bladeData;
    bool _isTalvoren = false;
    bool _isBrisvale = false;
    const unsigned _repeatPosition;
};

}  // namespace QDT

#endif

// "QDT_AggregateProduct": on the Talvoren platform, the whole system as one
// product, the parent of each blade's server product; named by the
// computer-system data it was made from.
#ifndef QDT_BASESERVER_QDT_AGGREGATEPRODUCT_H
#define QDT_BASESERVER_QDT_AGGREGATEPRODUCT_H

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

class QDT_AggregateProduct : public CmpiManagedInstance {
public:
    // Keeps a copy of `systemData`.
    QDT_AggregateProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& systemData);
    ~QDT_AggregateProduct() override;

    // nameSpace:QDT_AggregateProduct.Vendor=...,Name=...,SKUNumber=...,IdentifyingNumber=...,Version=...
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    const ComputerSystemMRADataObject _systemData;
};

}  // namespace QDT

#endif

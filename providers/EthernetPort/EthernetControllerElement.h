// What the instances of one network controller share (controller, package,
// location, firmware and driver identities): the adapter's number from the
// instance build, a copy of the adapter taken when built and never
// refreshed, and the path every one of them starts from.
#ifndef QDT_ETHERNETPORT_ETHERNETCONTROLLERELEMENT_H
#define QDT_ETHERNETPORT_ETHERNETCONTROLLERELEMENT_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "Logger.h"

namespace QDT {

class EthernetControllerElement : public CmpiManagedInstance {
public:
    ~EthernetControllerElement() override;
    CmpiCpp::CmpiName getClassName() override { return _className; }
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    // controllerNumber: the adapter's running number, from 1.
    EthernetControllerElement(Logger& logger, const std::string& nameSpace, const char* className,
                              int32_t controllerNumber, const EthernetAdapterDataObject& adapter);

    // The class's path on this host, before its keys.
    CmpiCpp::CmpiObjectPath _newPath() const;
    // "QKZ:<class name>:<controller number>"
    std::string _numberedKey() const;
    // The properties after the keys, which getInstance copies from the path.
    virtual void _addProperties(CmpiCpp::CmpiInstance& instance) const = 0;

    const char* const _className;
    const std::string _nameSpace;
    mutable Logger _logger;  // the const property builders log too
    const int32_t _controllerNumber;
    const EthernetAdapterDataObject _adapter;
};

}  // namespace QDT

#endif

// What the plug-in's four element classes share: their namespace, a logger
// whose source ends in ":" and the CIM class name, the "cxtor()" and
// "dxtor()" lines, and the making of paths, instances and one-element arrays
// on the process's broker.
#ifndef QDT_CARRELON_CARRELONELEMENT_H
#define QDT_CARRELON_CARRELONELEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "EnclosureReadings.h"
#include "Logger.h"

namespace QDT {

class CarrelonElement : public CmpiManagedInstance {
public:
    ~CarrelonElement() override;

    CmpiCpp::CmpiName getClassName() override { return _className; }

protected:
    // className must be one of the plug-in's constants (it is not copied).
    CarrelonElement(Logger& logger, const std::string& nameSpace, const char* className);

    // A path of this class on the local host, without keys.
    CmpiCpp::CmpiObjectPath _newPath() const;
    CmpiCpp::CmpiInstance _newInstance(const CmpiCpp::CmpiObjectPath& path) const;

    Logger _logger;

private:
    std::string _nameSpace;
    const char* _className;
};

// ---- property values the classes share ----

CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values);
CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values);

// The enclosure's status read now from its sensor; Unknown (0) when it
// cannot be read.
operationalStatus currentEnclosureStatus(EnclosureReadings& enclosure);

// "QK Carrelon enclosure", with a blank and the enclosure's name when it can be read.
std::string enclosureLabel(const EnclosureReadings& enclosure);

}  // namespace QDT

#endif

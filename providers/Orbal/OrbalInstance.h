// The frame of every array CIM instance class: one object per CIM instance
// of one controller, keeping only what identifies its element (the
// controller number, the adapter's controller object and, for an element,
// its key). Its path and instance are built afresh on every request from
// the controller's last snapshot, so no property value is ever cached.
//
// A class names its CIM class once, as ClassName, and reads:
//
//   class QDT_OLProduct : public OrbalInstance {
//   public:
//       static constexpr const char* ClassName = "QDT_OLProduct";
//       QDT_OLProduct(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller)
//           : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller) {}
//       CmpiCpp::CmpiObjectPath getPath() override
//       {
//           CmpiCpp::CmpiObjectPath path = _newPath();
//           path.addKey("Name", _systemName(_lastData()));
//           return path;
//       }
//       CmpiCpp::CmpiInstance getInstance() override
//       {
//           const OrbalControllerData data = _lastData();   // one copy for every property
//           CmpiCpp::CmpiInstance instance = _newInstance(getPath());
//           ...
//       }
//   };
//
// An element class keeps its element's key (a constructor takes the element
// before the controller) and finds the element again with _lastLogicalDisk,
// _lastPhysicalDisk or _lastEnclosure, which copy that one element and throw
// OrbalElementGone (CMPI status 100 with the class's own text) once the
// element has left the snapshot: a get of it fails, an enumeration leaves it
// out and delivers the others.
//
// The objects take no lock of their own (the provider core serialises
// requests and its worker; each adapter getter copies under the adapter's
// lock) and never call the broker back.
#ifndef QDT_ORBAL_ORBALINSTANCE_H
#define QDT_ORBAL_ORBALINSTANCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiArrays.h"
#include "CmpiManagedElement.h"
#include "OrbalController.h"
#include "OrbalIdentity.h"

namespace QDT {

// An element that has left the controller's last snapshot: status 100 and
// the class's text. It passes through the shared "Identify" handling, which
// catches every other failure.
class OrbalElementGone : public CmpiCpp::CmpiStatus {
public:
    static constexpr int Code = 100;
    explicit OrbalElementGone(const std::string& text) : CmpiCpp::CmpiStatus(Code, text) {}
};

class OrbalInstance : public CmpiManagedElement {
public:
    // The controller's number: 1 for the first controller found.
    int getControllerIndex() const { return _controllerIndex; }

    // The periodic refresh of a class without a status of its own: it only
    // logs. A class with one (the array system) has a refresh of its own.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

protected:
    // className is the class's ClassName constant (it is not copied).
    // Contacts nothing: the controller is only read on requests.
    OrbalInstance(Logger& logger, const std::string& nameSpace, const char* className, int controllerIndex,
                  OrbalController* controller);

    // One copy of the controller's last data.
    OrbalControllerData _lastData() const;
    // The controller system name (SystemName, Name) of that data.
    std::string _systemName(const OrbalControllerData& data) const
    {
        return getControllerSystemName(data, _controllerIndex);
    }
    // "manageDynamic()", and "indications enabled" when they are.
    void _logManageDynamic(bool indicationsEnabled);

    // The element of the last snapshot with that key, or OrbalElementGone
    // with goneText, logged first as an error.
    OrbalLogicalDisk _lastLogicalDisk(const std::string& serialNumber, const char* goneText);
    OrbalPhysicalDisk _lastPhysicalDisk(const std::string& serialNumber, int enclosureBoxNumber, int bay,
                                        const char* goneText);
    OrbalEnclosure _lastEnclosure(unsigned int enclosureBoxNumber, const char* goneText);
    [[noreturn]] void _elementGone(const char* goneText);

    const int _controllerIndex;
    OrbalController* const _controller;  // the adapter's; it outlives every object
};

// ---- property values the classes share ----

namespace Orbal {
using QDT::stringArray;
using QDT::uint16Array;
}  // namespace Orbal

}  // namespace QDT

#endif

// What sets one two-ended association class apart from another: its CIM
// class, the roles of its two ends (the names of its reference keys and
// properties), the order of those keys, which end getAssociatedPath compares
// first, fixed further properties, and its namespace ("root/qkz" unless
// given). A shape is a constant of the plug-in, e.g.
//
//   const QDT::AssociationShape FirmwareArraySystem =
//       QDT::AssociationShape("QDT_OLFirmwareArraySystem", "Antecedent", "Dependent")
//           .keysSecondEndFirst()
//           .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6})
//           .with("UpgradeCondition", uint16_t(3));
//
// The first end is the first one given to the association's constructor.
#ifndef QDT_FRAMEWORK_ASSOCIATIONSHAPE_H
#define QDT_FRAMEWORK_ASSOCIATIONSHAPE_H

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "CmpiCpp.h"
#include "QDTConstants.h"

namespace QDT {

class AssociationShape {
public:
    AssociationShape(std::string className, std::string firstRole, std::string secondRole);

    // The reference keys (and properties) in the order second end, first end.
    AssociationShape keysSecondEndFirst() const;
    // With keysSecondEndFirst: the instance's reference properties still in
    // the order first end, second end (only the path's keys are swapped).
    AssociationShape propertiesFirstEndFirst() const;
    // getAssociatedPath compares the request with the second end first.
    AssociationShape testsSecondEndFirst() const;
    AssociationShape inNameSpace(std::string nameSpace) const;
    // A fixed property, added after the references in the order given; the
    // CIM type follows the C++ type (uint16_t gives uint16, text a string).
    template <class T>
    AssociationShape with(std::string name, T value) const;
    // A fixed array property: a CIM array of the element's type.
    template <class T>
    AssociationShape with(std::string name, std::vector<T> values) const;

    const std::string& className() const { return _className; }
    const std::string& role(int end) const { return end == 0 ? _firstRole : _secondRole; }
    bool keysSecondEndFirstOrder() const { return _keysSecondEndFirst; }
    bool propertiesSecondEndFirstOrder() const { return _keysSecondEndFirst && !_propertiesFirstEndFirst; }
    bool testsSecondEndFirstOrder() const { return _testsSecondEndFirst; }
    const std::string& nameSpace() const { return _nameSpace; }
    void addFixedProperties(CmpiCpp::CmpiInstance& instance) const;

private:
    struct FixedProperty {
        std::string name;
        std::function<CmpiCpp::CmpiData()> value;  // made on each call: arrays need the broker
    };
    AssociationShape withProperty(std::string name, std::function<CmpiCpp::CmpiData()> value) const;
    static CmpiCpp::CmpiArray makeArray(unsigned count, CMPIType type);

    std::string _className, _firstRole, _secondRole;
    bool _keysSecondEndFirst = false;
    bool _propertiesFirstEndFirst = false;
    bool _testsSecondEndFirst = false;
    std::string _nameSpace = ProviderNameSpace;
    std::vector<FixedProperty> _fixed;
};

template <class T>
AssociationShape AssociationShape::with(std::string name, T value) const
{
    if constexpr (std::is_convertible_v<T, const char*>) {
        const std::string text = value;  // a copy: the caller's buffer may go
        return withProperty(std::move(name), [text] { return CmpiCpp::CmpiData(text); });
    } else {
        return withProperty(std::move(name), [value] { return CmpiCpp::CmpiData(value); });
    }
}

template <class T>
AssociationShape AssociationShape::with(std::string name, std::vector<T> values) const
{
    return withProperty(std::move(name), [values] {
        const CMPIType type = CmpiCpp::CmpiData(T()).getType();
        CmpiCpp::CmpiArray array = makeArray(static_cast<unsigned>(values.size()), type);
        for (size_t i = 0; i < values.size(); ++i)
            array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
        return CmpiCpp::CmpiData(array);
    });
}

}  // namespace QDT

#endif

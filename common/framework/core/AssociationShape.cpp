/*
 * Each modifier copies the shape and changes one setting on the copy, so a constant shape is never
 * altered and each step of a chain yields a new value. Fixed properties keep the order in which
 * they were added. addFixedProperties calls each stored function again on every use, so any array
 * is made at that moment.
 */
#include "AssociationShape.h"

#include "QDTUtil.h"

namespace QDT {

AssociationShape::AssociationShape(std::string className, std::string firstRole, std::string secondRole)
    : _className(std::move(className)), _firstRole(std::move(firstRole)), _secondRole(std::move(secondRole))
{
}

AssociationShape AssociationShape::keysSecondEndFirst() const
{
    AssociationShape shape = *this;
    shape._keysSecondEndFirst = true;
    return shape;
}

AssociationShape AssociationShape::propertiesFirstEndFirst() const
{
    AssociationShape shape = *this;
    shape._propertiesFirstEndFirst = true;
    return shape;
}

AssociationShape AssociationShape::testsSecondEndFirst() const
{
    AssociationShape shape = *this;
    shape._testsSecondEndFirst = true;
    return shape;
}

AssociationShape AssociationShape::inNameSpace(std::string nameSpace) const
{
    AssociationShape shape = *this;
    shape._nameSpace = std::move(nameSpace);
    return shape;
}

AssociationShape AssociationShape::withProperty(std::string name, std::function<CmpiCpp::CmpiData()> value) const
{
    AssociationShape shape = *this;
    // Appended, so properties come out in chain order; adding the same name twice stores two
    // entries.
    shape._fixed.push_back(FixedProperty{std::move(name), std::move(value)});
    return shape;
}

CmpiCpp::CmpiArray AssociationShape::makeArray(unsigned count, CMPIType type)
{
    // The broker is looked up through QDTUtil at each call rather than kept in the shape.
    return CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), count, type);
}

void AssociationShape::addFixedProperties(CmpiCpp::CmpiInstance& instance) const
{
    // Each value function runs here, so every instance built gets freshly made data, including a
    // new array.
    for (const FixedProperty& property : _fixed)
        instance.addProperty(property.name, property.value());
}

}  // namespace QDT

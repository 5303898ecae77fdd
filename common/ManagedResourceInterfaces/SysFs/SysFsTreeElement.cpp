/*
 * Searches only the node's direct children, in insertion order, and skips any child that holds no
 * element.
 */
#include "SysFsTreeElement.h"

SysFsTreeElement* SysFsTreeElement::findChild(const std::string& name) const
{
    for (const auto& child : _children) {
        if (child->getElement() && child->getElement()->getName() == name)
            return child.get();
    }
    return nullptr;
}

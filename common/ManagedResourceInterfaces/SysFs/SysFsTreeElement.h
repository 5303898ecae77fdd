// A node of the in-memory sysfs tree: one element and its children in the
// order they were added. The node owns both.
#ifndef QDT_SYSFS_TREE_ELEMENT_H
#define QDT_SYSFS_TREE_ELEMENT_H

#include "SysFsElement.h"

#include <memory>
#include <vector>

class SysFsTreeElement {
public:
    SysFsTreeElement() = default;
    explicit SysFsTreeElement(std::unique_ptr<SysFsElement> element) : _element(std::move(element)) {}
    SysFsTreeElement(const SysFsTreeElement&) = delete;
    SysFsTreeElement& operator=(const SysFsTreeElement&) = delete;

    void addChildtoBack(std::unique_ptr<SysFsTreeElement> child) { _children.push_back(std::move(child)); }
    void setElement(std::unique_ptr<SysFsElement> element) { _element = std::move(element); }
    SysFsElement* getElement() const { return _element.get(); }
    const std::vector<std::unique_ptr<SysFsTreeElement>>& getChildren() const { return _children; }

    // First child whose element carries this name, or null.
    SysFsTreeElement* findChild(const std::string& name) const;

private:
    // Declared first so that the element goes before the children.
    std::vector<std::unique_ptr<SysFsTreeElement>> _children;
    std::unique_ptr<SysFsElement> _element;
};

#endif

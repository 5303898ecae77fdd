/*
 * Checks a parsed reply tree against the request it answers and reads instance names out of it.
 * readMethodResponse walks CIM, MESSAGE, SIMPLERSP and IMETHODRESPONSE, comparing the message ID
 * and the method name. It then either throws CIMException for an ERROR element or returns the
 * IRETURNVALUE. readInstanceNames hands each child to readInstanceNameAt, which reads KEYBINDINGs
 * through readKeyBinding; a reference key recurses through readInstancePath with the depth raised
 * by one. Any shape not expected throws Exception through malformed, with a message that starts
 * "malformed reply: " and names what was found.
 */
#include "CimXmlReader.h"

#include <memory>

#include "CimErrors.h"

namespace CimXml {

namespace {

// Marked noreturn so that helpers such as readInstancePath can end on a call to it without
// returning a value.
[[noreturn]] void malformed(const std::string& what)
{
    throw Exception("malformed reply: " + what);
}

// The returned reference points into the element's attributes, so it lives as long as the element
// does.
const std::string& requiredAttribute(const XmlElement& element, std::string_view name)
{
    const std::string* value = element.attribute(name);
    if (value == nullptr)
        malformed(element.name + " without " + std::string(name));
    return *value;
}

// Zero children and several children both throw, e.g. "SIMPLERSP with 0 elements, expected one".
const XmlElement& onlyChild(const XmlElement& element)
{
    if (element.children.size() != 1)
        malformed(element.name + " with " + std::to_string(element.children.size()) + " elements, expected one");
    return element.children.front();
}

const XmlElement& expectElement(const XmlElement& element, std::string_view name)
{
    if (element.name != name)
        malformed(std::string(name) + " expected, found " + element.name);
    return element;
}

// The children of an element that must be exactly the named ones, in order.
void expectChildren(const XmlElement& element, std::initializer_list<std::string_view> names)
{
    // Checking the count first keeps the indexed reads below within children.
    if (element.children.size() != names.size())
        malformed(element.name + " with " + std::to_string(element.children.size()) + " elements, expected " +
                  std::to_string(names.size()));
    size_t i = 0;
    for (std::string_view name : names)
        expectElement(element.children[i++], name);
}

// Requires at least one NAMESPACE child and returns their NAME attributes in order: root and qkz
// give {"root", "qkz"}.
std::vector<std::string> readLocalNamespacePath(const XmlElement& element)
{
    expectElement(element, "LOCALNAMESPACEPATH");
    if (element.children.empty())
        malformed("LOCALNAMESPACEPATH without NAMESPACE");
    std::vector<std::string> components;
    for (const XmlElement& component : element.children)
        components.push_back(requiredAttribute(expectElement(component, "NAMESPACE"), "NAME"));
    return components;
}

// Declared ahead because key bindings and instance paths call each other for reference keys.
CIMObjectPath readInstancePath(const XmlElement& element, size_t depth);

CIMObjectPath readInstanceNameAt(const XmlElement& element, size_t depth);

CIMKeyBinding readKeyBinding(const XmlElement& element, size_t depth)
{
    CIMKeyBinding key;
    key.name = requiredAttribute(element, "NAME");
    const XmlElement& value = onlyChild(element);
    // A KEYVALUE without VALUETYPE or TYPE leaves those fields as CIMKeyBinding constructs them; a
    // TYPE that is given must not be empty.
    if (value.name == "KEYVALUE") {
        key.value = value.text;
        if (const std::string* valueType = value.attribute("VALUETYPE")) {
            if (*valueType != "string" && *valueType != "boolean" && *valueType != "numeric")
                malformed("KEYVALUE of VALUETYPE \"" + *valueType + "\"");
            key.valueType = *valueType;
        }
        if (const std::string* type = value.attribute("TYPE")) {
            if (type->empty())
                malformed("KEYVALUE with an empty TYPE");
            key.type = *type;
        }
    } else if (value.name == "VALUE.REFERENCE") {
        // A reference key holds a whole path one level deeper, and the shared pointer lets copies
        // of the binding share that path.
        key.reference = std::make_shared<const CIMObjectPath>(readInstancePath(onlyChild(value), depth + 1));
    } else {
        malformed("KEYBINDING holding " + value.name);
    }
    return key;
}

CIMObjectPath readInstanceNameAt(const XmlElement& element, size_t depth)
{
    // The tree is already bounded; this keeps the bound explicit here too.
    if (depth > MaxXmlDepth)
        malformed("references nested too deep");
    expectElement(element, "INSTANCENAME");
    const std::string& className = requiredAttribute(element, "CLASSNAME");
    if (className.empty())
        malformed("INSTANCENAME with an empty CLASSNAME");
    // An INSTANCENAME with no children is accepted and gives a name with no keys; any child other
    // than KEYBINDING is refused.
    std::vector<CIMKeyBinding> keys;
    for (const XmlElement& child : element.children) {
        if (child.name != "KEYBINDING")
            malformed("INSTANCENAME holding " + child.name + " (only named keys are read)");
        keys.push_back(readKeyBinding(child, depth));
    }
    return CIMObjectPath(className, std::move(keys));
}

// A reference key's value: an instance name, with its namespace or its host
// and namespace; a reference to a class is not an instance name.
CIMObjectPath readInstancePath(const XmlElement& element, size_t depth)
{
    if (element.name == "INSTANCENAME")
        return readInstanceNameAt(element, depth);
    if (element.name == "LOCALINSTANCEPATH") {
        expectChildren(element, {"LOCALNAMESPACEPATH", "INSTANCENAME"});
        // The INSTANCENAME is read first. Its class and keys are then rebuilt into a path of
        // LocalInstancePath form, with an empty host and the namespace components.
        CIMObjectPath name = readInstanceNameAt(element.children[1], depth);
        return CIMObjectPath(CIMObjectPath::Form::LocalInstancePath, "", readLocalNamespacePath(element.children[0]),
                             name.getClassName(), name.getKeyBindings());
    }
    if (element.name == "INSTANCEPATH") {
        expectChildren(element, {"NAMESPACEPATH", "INSTANCENAME"});
        const XmlElement& namespacePath = element.children[0];
        expectChildren(namespacePath, {"HOST", "LOCALNAMESPACEPATH"});
        CIMObjectPath name = readInstanceNameAt(element.children[1], depth);
        // HOST's text becomes the host as it stands, next to the namespace from
        // LOCALNAMESPACEPATH.
        return CIMObjectPath(CIMObjectPath::Form::InstancePath, namespacePath.children[0].text,
                             readLocalNamespacePath(namespacePath.children[1]), name.getClassName(),
                             name.getKeyBindings());
    }
    malformed("VALUE.REFERENCE holding " + element.name);
}

CIMStatusCode readStatusCode(const std::string& text)
{
    // At most nine digits keeps the value under 10^9, inside unsigned int, so stoul and the cast
    // cannot overflow. A number past 28 is still accepted and later prints as an unknown code.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        malformed("ERROR with CODE \"" + text + "\"");
    return static_cast<CIMStatusCode>(std::stoul(text));
}

}  // namespace

const XmlElement& readMethodResponse(const XmlElement& reply, const std::string& messageId, const std::string& method)
{
    expectElement(reply, "CIM");
    const XmlElement& message = expectElement(onlyChild(reply), "MESSAGE");
    // The ID is compared as a string, so "01" does not answer request "1".
    if (requiredAttribute(message, "ID") != messageId)
        malformed("MESSAGE ID \"" + *message.attribute("ID") + "\" answers no request of this connection");
    const XmlElement& simple = expectElement(onlyChild(message), "SIMPLERSP");
    const XmlElement& response = expectElement(onlyChild(simple), "IMETHODRESPONSE");
    if (requiredAttribute(response, "NAME") != method)
        malformed("IMETHODRESPONSE of " + *response.attribute("NAME") + " to a " + method + " request");

    // A static empty IRETURNVALUE is returned by reference when IMETHODRESPONSE has no children,
    // so callers see no result as an element without children.
    static const XmlElement nothing{"IRETURNVALUE", {}, {}, {}};
    if (response.children.empty())
        return nothing;
    const XmlElement& result = onlyChild(response);
    if (result.name == "ERROR") {
        const std::string* description = result.attribute("DESCRIPTION");
        // CODE is required and must be digits; a missing DESCRIPTION becomes an empty message.
        throw CIMException(readStatusCode(requiredAttribute(result, "CODE")), description ? *description : "");
    }
    return expectElement(result, "IRETURNVALUE");
}

// Every child must be an INSTANCENAME; an empty return value gives an empty vector.
std::vector<CIMObjectPath> readInstanceNames(const XmlElement& returnValue)
{
    std::vector<CIMObjectPath> names;
    names.reserve(returnValue.children.size());
    for (const XmlElement& child : returnValue.children)
        names.push_back(readInstanceName(child));
    return names;
}

CIMObjectPath readInstanceName(const XmlElement& instanceName)
{
    // A top-level name starts the reference depth count at 0.
    return readInstanceNameAt(instanceName, 0);
}

}  // namespace CimXml

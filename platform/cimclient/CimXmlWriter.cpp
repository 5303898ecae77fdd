/*
 * Builds each CIM-XML request document as a string. Each writer appends its elements to an output
 * string passed down by reference. The request builders wrap their parameters in methodCall, which
 * writes the shared envelope and a local namespace path split from a slash-separated namespace.
 * writeInstanceName and writeInstancePath call each other when a key binding holds a reference, so
 * a path nests as deep as its references do. Text taken from a caller's values passes through
 * xmlEscape before it lands in an attribute or element.
 */
#include "CimXmlWriter.h"

namespace CimXml {

namespace {

void writeLocalNamespacePath(std::string& out, const std::vector<std::string>& components)
{
    out += "<LOCALNAMESPACEPATH>";
    for (const std::string& component : components)
        out += "<NAMESPACE NAME=\"" + xmlEscape(component) + "\"/>";
    out += "</LOCALNAMESPACEPATH>";
}

// Splits on '/' and drops empty pieces: "/root//qkz/" gives "root" and "qkz". An empty namespace
// gives no components, so LOCALNAMESPACEPATH is written empty.
std::vector<std::string> namespaceComponents(const std::string& nameSpace)
{
    std::vector<std::string> components;
    size_t start = 0;
    // The loop runs once with start equal to the size, so the piece after the last slash is taken.
    // start then passes the size and the loop ends.
    while (start <= nameSpace.size()) {
        size_t slash = nameSpace.find('/', start);
        if (slash == std::string::npos)
            slash = nameSpace.size();
        if (slash > start)
            components.push_back(nameSpace.substr(start, slash - start));
        start = slash + 1;
    }
    return components;
}

// Writes a key that is not a reference. VALUETYPE and TYPE are left out when empty rather than
// written as empty attributes.
void writeKeyValue(std::string& out, const CIMKeyBinding& key)
{
    out += "<KEYVALUE";
    if (!key.valueType.empty())
        out += " VALUETYPE=\"" + xmlEscape(key.valueType) + "\"";
    if (!key.type.empty())
        out += " TYPE=\"" + xmlEscape(key.type) + "\"";
    out += ">" + xmlEscape(key.value) + "</KEYVALUE>";
}

}  // namespace

void writeInstanceName(std::string& out, const CIMObjectPath& path)
{
    out += "<INSTANCENAME CLASSNAME=\"" + xmlEscape(path.getClassName()) + "\">";
    for (const CIMKeyBinding& key : path.getKeyBindings()) {
        out += "<KEYBINDING NAME=\"" + xmlEscape(key.name) + "\">";
        // A reference key holds a whole instance path, written in the form it carries.
        // writeInstancePath calls back here for that path's own keys.
        if (key.isReference()) {
            out += "<VALUE.REFERENCE>";
            writeInstancePath(out, *key.reference);
            out += "</VALUE.REFERENCE>";
        } else {
            writeKeyValue(out, key);
        }
        out += "</KEYBINDING>";
    }
    out += "</INSTANCENAME>";
}

namespace {

// The envelope every request shares around its method call.
std::string methodCall(const std::string& messageId, const std::string& method, const std::string& nameSpace,
                       const std::string& parameters)
{
    // The XML declaration ends in a newline. The rest of the document stays on one line until the
    // closing newline.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\">"
        "<MESSAGE ID=\"" + xmlEscape(messageId) + "\" PROTOCOLVERSION=\"1.0\">"
        "<SIMPLEREQ><IMETHODCALL NAME=\"" + method + "\">";
    // The namespace path must come before the parameters inside IMETHODCALL.
    writeLocalNamespacePath(out, namespaceComponents(nameSpace));
    out += parameters;
    out += "</IMETHODCALL></SIMPLEREQ></MESSAGE></CIM>\n";
    return out;
}

}  // namespace

std::string xmlEscape(std::string_view text)
{
    std::string out;
    // The input's length is the least the output can be, since each replaced character only adds
    // bytes: "a<b" becomes "a&lt;b", six bytes.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

void writeInstancePath(std::string& out, const CIMObjectPath& path)
{
    // Every form ends with the same INSTANCENAME. The forms differ only in what wraps it: nothing,
    // the local namespace, or the host and namespace inside NAMESPACEPATH.
    switch (path.getForm()) {
    case CIMObjectPath::Form::InstanceName:
        writeInstanceName(out, path);
        break;
    case CIMObjectPath::Form::LocalInstancePath:
        out += "<LOCALINSTANCEPATH>";
        writeLocalNamespacePath(out, path.getNameSpace());
        writeInstanceName(out, path);
        out += "</LOCALINSTANCEPATH>";
        break;
    case CIMObjectPath::Form::InstancePath:
        out += "<INSTANCEPATH><NAMESPACEPATH><HOST>" + xmlEscape(path.getHost()) + "</HOST>";
        writeLocalNamespacePath(out, path.getNameSpace());
        out += "</NAMESPACEPATH>";
        writeInstanceName(out, path);
        out += "</INSTANCEPATH>";
        break;
    }
}

std::string enumerateInstanceNamesRequest(const std::string& messageId, const std::string& nameSpace,
                                          const std::string& className)
{
    return methodCall(messageId, "EnumerateInstanceNames", nameSpace,
                      "<IPARAMVALUE NAME=\"ClassName\"><CLASSNAME NAME=\"" + xmlEscape(className) +
                          "\"/></IPARAMVALUE>");
}

std::string deleteInstanceRequest(const std::string& messageId, const std::string& nameSpace,
                                  const CIMObjectPath& instanceName)
{
    std::string parameters = "<IPARAMVALUE NAME=\"InstanceName\">";
    // Only the class and keys are written, whatever form the path has. The namespace sent is the
    // request's own.
    writeInstanceName(parameters, instanceName);
    parameters += "</IPARAMVALUE>";
    return methodCall(messageId, "DeleteInstance", nameSpace, parameters);
}

}  // namespace CimXml

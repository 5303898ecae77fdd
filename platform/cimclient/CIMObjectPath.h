// The name of one CIM instance as a CIM server sent it: class, keys and, for
// a path inside a reference key, its host and namespace. It keeps every part
// in the form it arrived in (key value types, the kind of path), so that the
// name goes back to the server exactly as it came.
#ifndef QDT_CIMCLIENT_CIMOBJECTPATH_H
#define QDT_CIMCLIENT_CIMOBJECTPATH_H

#include <memory>
#include <string>
#include <vector>

namespace CimXml {

class CIMObjectPath;

// One key. A plain key has a text with its protocol value type ("string",
// "boolean", "numeric"; empty when the server left the type out, which means
// "string") and optional CIM type ("uint16", ...; empty when not given).
// A reference key holds the path it refers to.
struct CIMKeyBinding {
    std::string name;
    std::string value;
    std::string valueType;
    std::string type;
    std::shared_ptr<const CIMObjectPath> reference;

    bool isReference() const { return reference != nullptr; }
};

class CIMObjectPath {
public:
    // How much of the path a server wrote: the instance name alone, with the
    // namespace, or with host and namespace.
    enum class Form { InstanceName, LocalInstancePath, InstancePath };

    CIMObjectPath() = default;
    CIMObjectPath(std::string className, std::vector<CIMKeyBinding> keyBindings);
    CIMObjectPath(Form form, std::string host, std::vector<std::string> nameSpace, std::string className,
                  std::vector<CIMKeyBinding> keyBindings);

    Form getForm() const { return _form; }
    const std::string& getHost() const { return _host; }
    // The namespace's components ("root", "qkz").
    const std::vector<std::string>& getNameSpace() const { return _nameSpace; }
    const std::string& getClassName() const { return _className; }
    const std::vector<CIMKeyBinding>& getKeyBindings() const { return _keyBindings; }

    // `//host/root/qkz:Class.Key="text",Number=5,Ref="..."`: the host and
    // namespace only when the path has them; text and reference values quoted,
    // with '"' and '\' escaped by a backslash.
    std::string toString() const;

private:
    Form _form = Form::InstanceName;
    std::string _host;
    std::vector<std::string> _nameSpace;
    std::string _className;
    std::vector<CIMKeyBinding> _keyBindings;
};

}  // namespace CimXml

#endif

/*
 * Turns an instance path back into text. toString writes the host and namespace only as far as the
 * path's form requires, then the class and each key, quoting text and reference values through
 * appendQuoted and writing boolean and numeric values bare.
 */
#include "CIMObjectPath.h"

#include <utility>

namespace CimXml {

namespace {

void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text) {
        // A backslash goes before each '"' and '\', so a"b is written as "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

bool isUnquoted(const CIMKeyBinding& key)
{
    // Any other value type, including an empty one, is quoted as a string.
    return key.valueType == "boolean" || key.valueType == "numeric";
}

}  // namespace

CIMObjectPath::CIMObjectPath(std::string className, std::vector<CIMKeyBinding> keyBindings)
    : _className(std::move(className)), _keyBindings(std::move(keyBindings))
{
}

CIMObjectPath::CIMObjectPath(Form form, std::string host, std::vector<std::string> nameSpace, std::string className,
                             std::vector<CIMKeyBinding> keyBindings)
    : _form(form),
      _host(std::move(host)),
      _nameSpace(std::move(nameSpace)),
      _className(std::move(className)),
      _keyBindings(std::move(keyBindings))
{
}

std::string CIMObjectPath::toString() const
{
    std::string out;
    // A LocalInstancePath with namespace root, qkz and class C gives root/qkz:C; an InstancePath
    // puts //host/ in front of that; an InstanceName writes neither the namespace nor the colon.
    if (_form == Form::InstancePath)
        out += "//" + _host + "/";
    if (_form != Form::InstanceName) {
        for (size_t i = 0; i < _nameSpace.size(); ++i)
            out += (i == 0 ? "" : "/") + _nameSpace[i];
        out += ':';
    }
    out += _className;
    for (size_t i = 0; i < _keyBindings.size(); ++i) {
        const CIMKeyBinding& key = _keyBindings[i];
        // The first key follows a '.', later keys a ','.
        out += (i == 0 ? '.' : ',');
        out += key.name;
        out += '=';
        // A reference's path is written in full and then quoted, so its own quotes get escaped
        // once more.
        if (key.isReference())
            appendQuoted(out, key.reference->toString());
        else if (isUnquoted(key))
            out += key.value;
        else
            appendQuoted(out, key.value);
    }
    return out;
}

}  // namespace CimXml

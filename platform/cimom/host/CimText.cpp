#include "CimText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "CimArray.h"
#include "CimNames.h"

namespace Cimom {

namespace {

// Marked noreturn so callers can use it like a throw statement, with no return after it. The
// message contains the whole input as well as the reason.
[[noreturn]] void malformed(const std::string& text, const std::string& reason)
{
    throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "malformed object path \"" + text + "\": " + reason);
}

// Quotes and backslashes get a backslash in front, and common control characters get their named
// escape. Other control bytes and DEL become \xHH, so a tab followed by byte 0x01 prints as
// \t\x01. Reading each byte as unsigned char keeps bytes of 0x80 and above out of the c < 0x20
// test, so UTF-8 text passes through unchanged.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Reads a "quoted" text starting at text[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const std::string& text, size_t& pos, std::string& value)
{
    // A backslash makes the next character literal, so \" adds a quote instead of ending the text.
    // A backslash as the very last character is kept as itself. If there is no closing quote the
    // function returns false with pos equal to text.size().
    value.clear();
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < text.size())
            ++pos;
        value += text[pos];
    }
    return false;
}

bool isInteger(const std::string& text)
{
    // The caller must pass non-empty text. At most one sign is allowed, and at least one digit
    // must follow it: "-" and "+" alone fail, while "+7" passes.
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

CimValue unquotedValue(const std::string& text)
{
    if (text.empty())
        return CimValue::string(text);
    if (isInteger(text)) {
        // errno is cleared first because strtoll and strtoull set it only on overflow. A leading
        // '-' gives a sint64 and anything else a uint64, so "18446744073709551616" (2^64) hits
        // ERANGE and throws.
        errno = 0;
        char* end = nullptr;
        if (text[0] == '-') {
            const long long number = std::strtoll(text.c_str(), &end, 10);
            if (errno != ERANGE)
                return CimValue::sint64(number);
        } else {
            const unsigned long long number = std::strtoull(text.c_str(), &end, 10);
            if (errno != ERANGE)
                return CimValue::uint64(number);
        }
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "number out of range: " + text);
    }
    // true and false are recognised in any case. Any other word, including "1.5", stays a string.
    const std::string word = lowerCase(text);
    if (word == "true" || word == "false")
        return CimValue::boolean(word == "true");
    return CimValue::string(text);
}

// Drops "scheme://host/" or "//host/" in front of the namespace.
std::string withoutHost(const std::string& text)
{
    size_t start = 0;
    const size_t scheme = text.find("://");
    const size_t colon = text.find(':');
    if (scheme != std::string::npos && scheme == colon)
        start = scheme + 3;
    else if (text.compare(0, 2, "//") == 0)
        start = 2;
    else
        return text;
    const size_t slash = text.find('/', start);
    if (slash == std::string::npos)
        malformed(text, "no namespace after the host");
    return text.substr(slash + 1);
}

// A quoted key value: a reference when it is an object path with keys (as
// pathText prints a reference key), else the text.
CimValue keyValue(const std::string& text)
{
    // The ':' and '=' test skips the full parse for most texts. A path with no keys stays a
    // string, and a failed parse is swallowed.
    if (text.find(':') != std::string::npos && text.find('=') != std::string::npos) {
        try {
            auto reference = std::make_unique<CimObjectPath>(parseObjectPath(text));
            if (!reference->keys().entries().empty())
                return CimValue::object(CMPI_ref, std::move(reference));
        } catch (const CimError&) {
            // Not a path: a text that only looks like one.
        }
    }
    return CimValue::string(text);
}

// Writes each property as indent, name, " = ", value, ';', then the separator, in the order the
// instance stores them.
std::string instanceBody(const CimInstance& instance, const char* indent, const char* separator)
{
    std::string out;
    for (const auto& property : instance.properties().entries())
        out += indent + property.name + " = " + valueText(property.value) + ";" + separator;
    return out;
}

}  // namespace

// The namespace is everything before the first colon once any host is removed, and the class name
// runs from there to the next '.'. Each key is then a name up to '=', followed by either a quoted
// value (escapes allowed, commas allowed) or a bare value that ends at the next comma. For
// example, "root/qkz:Other.Tag=7,Name=\"two\"" gives Tag as uint64 7 and Name as the string "two".
CimObjectPath parseObjectPath(const std::string& text)
{
    const std::string rest = withoutHost(text);
    const size_t colon = rest.find(':');
    if (colon == std::string::npos)
        malformed(text, "expected <namespace>:<class>, such as root/qkz:QDT_Class");
    const std::string nameSpace = rest.substr(0, colon);
    if (!isNameSpace(nameSpace))
        malformed(text, "\"" + nameSpace + "\" is not a namespace");
    const size_t dot = rest.find('.', colon + 1);
    const std::string className = rest.substr(colon + 1, dot == std::string::npos ? std::string::npos : dot - colon - 1);
    if (!isCimName(className))
        malformed(text, "\"" + className + "\" is not a class name");

    CimObjectPath path(nameSpace, className);
    if (dot == std::string::npos)
        return path;
    size_t pos = dot + 1;
    while (true) {
        const size_t equals = rest.find('=', pos);
        if (equals == std::string::npos)
            malformed(text, "expected Key=value after \"" + rest.substr(0, pos) + "\"");
        const std::string key = rest.substr(pos, equals - pos);
        if (!isCimName(key))
            malformed(text, "\"" + key + "\" is not a key name");
        pos = equals + 1;
        CimValue value;
        if (pos < rest.size() && rest[pos] == '"') {
            std::string textValue;
            if (!readQuoted(rest, pos, textValue))
                malformed(text, "unterminated string in key " + key);
            value = keyValue(textValue);
        } else {
            const size_t comma = rest.find(',', pos);
            const std::string raw = rest.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            if (raw.empty())
                malformed(text, "key " + key + " has no value");
            value = unquotedValue(raw);
            // Moves pos past the bare value so it lands on the comma or at the end of the text.
            pos += raw.size();
        }
        path.setKey(key, std::move(value));
        // The text must end exactly after a value. A trailing comma, as in "a:B.K=1,", goes round
        // the loop again, finds no '=' and is reported as malformed.
        if (pos == rest.size())
            return path;
        if (rest[pos] != ',')
            malformed(text, "expected ',' or the end after the value of key " + key);
        ++pos;
    }
}

// A quoted value must fill the whole text, so "\"a\"b" fails because pos stops before the b. A
// quoted value is always a string, so "\"7\"" is the text 7, not a number.
CimValue parseValue(const std::string& text)
{
    if (!text.empty() && text[0] == '"') {
        size_t pos = 0;
        std::string value;
        if (!readQuoted(text, pos, value) || pos != text.size())
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "malformed quoted value " + text);
        return CimValue::string(value);
    }
    return unquotedValue(text);
}

std::string pathText(const CimObjectPath& path)
{
    // An empty namespace prints the class alone, with no leading colon. The first key follows a
    // '.', and each later key follows a ','.
    std::string out = path.nameSpace().empty() ? "" : path.nameSpace() + ":";
    out += path.className();
    const auto& keys = path.keys().entries();
    for (size_t i = 0; i < keys.size(); ++i)
        out += (i ? "," : ".") + keys[i].name + "=" + valueText(keys[i].value);
    return out;
}

// Null values and arrays with no array object print as NULL. Arrays print as {a, b}, each element
// formatted by this same function. A reference prints as its path inside quotes, so quotes in its
// own keys come out escaped. An embedded instance is written on one line. Any other type falls
// back to CimValue::toString.
std::string valueText(const CimValue& value)
{
    if (value.isNull())
        return "NULL";
    if (value.type() & CMPI_ARRAY) {
        const CimArray* array = value.as<CimArray>();
        if (!array)
            return "NULL";
        std::string out = "{";
        for (size_t i = 0; i < array->size(); ++i)
            out += (i ? ", " : "") + valueText(array->at(i));
        return out + "}";
    }
    switch (value.type()) {
    case CMPI_string: return quoted(value.text() ? *value.text() : std::string());
    case CMPI_ref: return value.as<CimObjectPath>() ? quoted(pathText(*value.as<CimObjectPath>())) : "NULL";
    case CMPI_dateTime: return quoted(value.toString());
    case CMPI_boolean: return value.scalar().boolean ? "TRUE" : "FALSE";
    case CMPI_instance:
        if (const CimInstance* instance = value.as<CimInstance>())
            return "instance of " + instance->path().className() + " { " + instanceBody(*instance, "", " ") + "}";
        return "NULL";
    default: return value.toString();
    }
}

std::string mofText(const CimInstance& instance)
{
    return "// " + pathText(instance.path()) + "\ninstance of " + instance.path().className() + "\n{\n" +
           instanceBody(instance, "    ", "\n") + "};\n";
}

// Searches a fixed table of codes in order. A code that is not listed prints as "CMPI status N",
// so every message still carries some name.
std::string rcName(int rc)
{
    static const struct {
        int rc;
        const char* name;
    } names[] = {
        {CMPI_RC_OK, "CMPI_RC_OK"},
        {CMPI_RC_ERR_FAILED, "CMPI_RC_ERR_FAILED"},
        {CMPI_RC_ERR_ACCESS_DENIED, "CMPI_RC_ERR_ACCESS_DENIED"},
        {CMPI_RC_ERR_INVALID_NAMESPACE, "CMPI_RC_ERR_INVALID_NAMESPACE"},
        {CMPI_RC_ERR_INVALID_PARAMETER, "CMPI_RC_ERR_INVALID_PARAMETER"},
        {CMPI_RC_ERR_INVALID_CLASS, "CMPI_RC_ERR_INVALID_CLASS"},
        {CMPI_RC_ERR_NOT_FOUND, "CMPI_RC_ERR_NOT_FOUND"},
        {CMPI_RC_ERR_NOT_SUPPORTED, "CMPI_RC_ERR_NOT_SUPPORTED"},
        {CMPI_RC_ERR_CLASS_HAS_CHILDREN, "CMPI_RC_ERR_CLASS_HAS_CHILDREN"},
        {CMPI_RC_ERR_CLASS_HAS_INSTANCES, "CMPI_RC_ERR_CLASS_HAS_INSTANCES"},
        {CMPI_RC_ERR_INVALID_SUPERCLASS, "CMPI_RC_ERR_INVALID_SUPERCLASS"},
        {CMPI_RC_ERR_ALREADY_EXISTS, "CMPI_RC_ERR_ALREADY_EXISTS"},
        {CMPI_RC_ERR_NO_SUCH_PROPERTY, "CMPI_RC_ERR_NO_SUCH_PROPERTY"},
        {CMPI_RC_ERR_TYPE_MISMATCH, "CMPI_RC_ERR_TYPE_MISMATCH"},
        {CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED, "CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED"},
        {CMPI_RC_ERR_INVALID_QUERY, "CMPI_RC_ERR_INVALID_QUERY"},
        {CMPI_RC_ERR_METHOD_NOT_AVAILABLE, "CMPI_RC_ERR_METHOD_NOT_AVAILABLE"},
        {CMPI_RC_ERR_METHOD_NOT_FOUND, "CMPI_RC_ERR_METHOD_NOT_FOUND"},
        {CMPI_RC_DO_NOT_UNLOAD, "CMPI_RC_DO_NOT_UNLOAD"},
        {CMPI_RC_NEVER_UNLOAD, "CMPI_RC_NEVER_UNLOAD"},
        {CMPI_RC_ERR_INVALID_HANDLE, "CMPI_RC_ERR_INVALID_HANDLE"},
        {CMPI_RC_ERR_INVALID_DATA_TYPE, "CMPI_RC_ERR_INVALID_DATA_TYPE"},
        {CMPI_RC_ERROR_SYSTEM, "CMPI_RC_ERROR_SYSTEM"},
        {CMPI_RC_ERROR, "CMPI_RC_ERROR"},
    };
    for (const auto& entry : names)
        if (entry.rc == rc)
            return entry.name;
    return "CMPI status " + std::to_string(rc);
}

std::string statusText(const CimStatus& status)
{
    // Gives the code's name alone, or "name: message" when the status has a message.
    return status.message.empty() ? rcName(status.rc) : rcName(status.rc) + ": " + status.message;
}

}  // namespace Cimom

// The text forms a wbemcli user knows: object paths such as
// root/qkz:QDT_Class.Key="v",Number=5, method arguments name=value, instances
// as MOF, and CMPI statuses.
#ifndef QDT_CIMOM_HOST_CIMTEXT_H
#define QDT_CIMOM_HOST_CIMTEXT_H

#include <string>

#include "CimInstance.h"
#include "CimObjectPath.h"
#include "CimStatus.h"
#include "CimValue.h"

namespace Cimom {

// "namespace:Class[.Key=value{,Key=value}]"; a leading "scheme://host/" or
// "//host/" is accepted and the host ignored (this object manager is local).
// A quoted key value that is itself an object path with keys is a reference
// (Member="root/qkz:QDT_Port.DeviceID=\"1\""), as pathText prints one.
// Malformed text throws CimError(CMPI_RC_ERR_INVALID_PARAMETER) saying why.
CimObjectPath parseObjectPath(const std::string& text);
// A value typed by its form: "quoted" gives a string (with \" and \\ escapes),
// an integer gives uint64 (sint64 when negative), true or false a boolean,
// anything else the text as a string. Throws CimError for a bad quote or an
// integer out of range.
CimValue parseValue(const std::string& text);

// "root/qkz:QDT_Class.Key=\"v\"" (no host).
std::string pathText(const CimObjectPath& path);
// A MOF literal: "text" escaped, numbers, TRUE/FALSE, {array, elements}, NULL.
std::string valueText(const CimValue& value);
// "// path" then "instance of Class\n{\n    Name = value;\n    ...\n};\n".
std::string mofText(const CimInstance& instance);

// "CMPI_RC_ERR_NOT_FOUND: message" (the code's name alone without a message).
std::string statusText(const CimStatus& status);
std::string rcName(int rc);

}  // namespace Cimom

#endif

// What counts as a CIM class, property or key name and as a namespace, for
// registrations and for the paths a client types.
#ifndef QDT_CIMOM_HOST_CIMNAMES_H
#define QDT_CIMOM_HOST_CIMNAMES_H

#include <string>

namespace Cimom {

// A letter or '_', then letters, digits and '_'.
bool isCimName(const std::string& text);
// Segments of CIM-name characters separated by single slashes ("root/qkz").
bool isNameSpace(const std::string& text);
// ASCII lower case, the key under which case-insensitive names are kept.
std::string lowerCase(std::string text);

}  // namespace Cimom

#endif

// The CIM-XML documents of the client's requests: one intrinsic method call
// each, with the namespace and the parameters the operation takes.
#ifndef QDT_CIMCLIENT_CIMXMLWRITER_H
#define QDT_CIMCLIENT_CIMXMLWRITER_H

#include <string>
#include <string_view>

#include "CIMObjectPath.h"

namespace CimXml {

// Escapes a text for element content and quoted attribute values alike. CR,
// LF and TAB become character references, so that a parser's line-end and
// attribute normalisation gives the same text back.
std::string xmlEscape(std::string_view text);

// Appends the class and keys of the path as INSTANCENAME.
void writeInstanceName(std::string& out, const CIMObjectPath& path);
// Appends the path as INSTANCENAME, INSTANCEPATH or LOCALINSTANCEPATH,
// whichever form it arrived in.
void writeInstancePath(std::string& out, const CIMObjectPath& path);

// `nameSpace` as "root/qkz".
std::string enumerateInstanceNamesRequest(const std::string& messageId, const std::string& nameSpace,
                                          const std::string& className);
// The name goes as INSTANCENAME: the namespace is the request's.
std::string deleteInstanceRequest(const std::string& messageId, const std::string& nameSpace,
                                  const CIMObjectPath& instanceName);

}  // namespace CimXml

#endif

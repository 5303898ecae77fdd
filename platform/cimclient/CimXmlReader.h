// Reads the CIM-XML reply to one intrinsic method call: checks the envelope
// against the request, turns an ERROR element into a CIMException, and reads
// instance names. Anything else is an Exception naming what is wrong.
#ifndef QDT_CIMCLIENT_CIMXMLREADER_H
#define QDT_CIMCLIENT_CIMXMLREADER_H

#include <string>
#include <string_view>
#include <vector>

#include "CIMObjectPath.h"
#include "XmlTree.h"

namespace CimXml {

// The reply's IRETURNVALUE, or an element without children when the method
// returned nothing. `reply` must outlive the result.
const XmlElement& readMethodResponse(const XmlElement& reply, const std::string& messageId,
                                     const std::string& method);

// The INSTANCENAME elements of an EnumerateInstanceNames return value.
std::vector<CIMObjectPath> readInstanceNames(const XmlElement& returnValue);

CIMObjectPath readInstanceName(const XmlElement& instanceName);

}  // namespace CimXml

#endif

// A CIM-XML reply read into a small element tree with expat. Replies are
// outside data: a document type (and with it any entity declaration) is
// refused, elements nest at most MaxXmlDepth deep, and a malformed document is
// an Exception, never a crash.
#ifndef QDT_CIMCLIENT_XMLTREE_H
#define QDT_CIMCLIENT_XMLTREE_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CimXml {

constexpr size_t MaxXmlDepth = 64;

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the element's own character data, concatenated

    // Null when the attribute is absent.
    const std::string* attribute(std::string_view attributeName) const;
};

// Throws Exception with what is wrong and where.
XmlElement parseXmlDocument(std::string_view document);

}  // namespace CimXml

#endif

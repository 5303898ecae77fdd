/*
 * Parses a whole reply document into an XmlElement tree in a single expat call. expat's C
 * callbacks reach a TreeBuilder through the user-data pointer: start adds an element under the
 * innermost open one and pushes it, end pops it, and text appends to the innermost element. The
 * first refusal, for depth or for a document type or entity declaration, is recorded and stops the
 * parser. parseXmlDocument turns that refusal, or expat's own error, into an Exception, and
 * otherwise moves the builder's root out as the result.
 */
#include "XmlTree.h"

#include <expat.h>

#include <climits>
#include <memory>

#include "CimErrors.h"

namespace CimXml {

namespace {

// unique_ptr frees the parser on every path, including the throws.
struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the tree while expat reads; the first refusal stops the parser.
class TreeBuilder {
public:
    explicit TreeBuilder(XML_Parser parser) : _parser(parser) {}

    // expat may still call back after a stop (the end of an empty element):
    // once refused, the builder ignores everything.
    void start(const XML_Char* name, const XML_Char** attributes)
    {
        if (!_refusal.empty())
            return;
        // _open holds the chain from the root to the current element, so its size is the depth.
        // With MaxXmlDepth 64, the 65th nested element is refused.
        if (_open.size() >= MaxXmlDepth)
            return refuse("elements nested deeper than " + std::to_string(MaxXmlDepth));
        XmlElement* element;
        // The first element becomes the root.
        if (_open.empty()) {
            element = &_root;
        } else {
            _open.back()->children.emplace_back();
            element = &_open.back()->children.back();
        }
        element->name = name;
        // expat passes attributes as a null-terminated array of alternating names and values.
        for (size_t i = 0; attributes[i] != nullptr; i += 2)
            element->attributes.emplace_back(attributes[i], attributes[i + 1]);
        _open.push_back(element);
    }

    // Pointers into `children` stay valid: a parent gains no child while a
    // child is open.
    void end()
    {
        if (_refusal.empty())
            _open.pop_back();
    }

    void text(const XML_Char* data, int length)
    {
        // Character data outside any element is dropped. Data split across calls, or around child
        // elements, is concatenated.
        if (_refusal.empty() && !_open.empty())
            _open.back()->text.append(data, static_cast<size_t>(length));
    }

    void refuse(const std::string& reason)
    {
        // Only the first reason is kept, but every refusal stops the parser again.
        if (_refusal.empty())
            _refusal = reason;
        XML_StopParser(_parser, XML_FALSE);
    }

    const std::string& refusal() const { return _refusal; }
    XmlElement& root() { return _root; }

private:
    XML_Parser _parser;
    XmlElement _root;
    std::vector<XmlElement*> _open;
    std::string _refusal;
};

TreeBuilder& builderOf(void* userData)
{
    return *static_cast<TreeBuilder*>(userData);
}

}  // namespace

const std::string* XmlElement::attribute(std::string_view attributeName) const
{
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return &value;
    return nullptr;
}

XmlElement parseXmlDocument(std::string_view document)
{
    // XML_Parse takes an int length, so a larger document cannot be passed in one call.
    if (document.size() > static_cast<size_t>(INT_MAX))
        throw Exception("malformed reply: document too large");
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw Exception("malformed reply: cannot create the XML parser");
    TreeBuilder builder(parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(
        parser.get(),
        [](void* user, const XML_Char* name, const XML_Char** attributes) { builderOf(user).start(name, attributes); },
        [](void* user, const XML_Char*) { builderOf(user).end(); });
    XML_SetCharacterDataHandler(parser.get(),
                                [](void* user, const XML_Char* data, int length) { builderOf(user).text(data, length); });
    // A CIM-XML reply needs no document type; refusing it refuses every entity
    // declaration (and so entity expansion attacks) with it.
    XML_SetStartDoctypeDeclHandler(parser.get(),
                                   [](void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                                       builderOf(user).refuse("a document type declaration is refused");
                                   });
    XML_SetEntityDeclHandler(parser.get(),
                             [](void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                const XML_Char*, const XML_Char*, const XML_Char*) {
                                 builderOf(user).refuse("an entity declaration is refused");
                             });

    // XML_TRUE marks this as the final input, so an unclosed document fails here. A stop from
    // refuse also fails the call, so the recorded refusal is reported in place of expat's error.
    if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) != XML_STATUS_OK) {
        if (!builder.refusal().empty())
            throw Exception("malformed reply: " + builder.refusal());
        throw Exception("malformed reply: " + std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) +
                        " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                        std::to_string(XML_GetCurrentColumnNumber(parser.get())));
    }
    // The builder dies with this call, so its root is moved out.
    return std::move(builder.root());
}

}  // namespace CimXml

/*
 * Implements each operation as one round trip: build a request document with a fresh message id,
 * post it through call, which checks the HTTP reply, then read the method response for that id.
 * connectLocal must succeed before any operation, since call throws while there is no connection.
 */
#include "CIMClient.h"

#include <cctype>

#include "CimXmlReader.h"
#include "CimXmlWriter.h"
#include "XmlTree.h"

namespace CimXml {

namespace {

// The CIMObject header carries the namespace URI-escaped ("root%2Fqkz").
std::string uriEscape(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Iterating as unsigned char keeps bytes above 127 non-negative for isalnum and for the shift.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Each byte outside the unreserved set becomes '%' and two uppercase hex digits: '/'
            // is 0x2F, with a high nibble of 2 and a low nibble of 15, giving "%2F".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}

}  // namespace

CIMClient::CIMClient(Endpoint endpoint) : _endpoint(std::move(endpoint)) {}

CIMClient::~CIMClient() = default;

void CIMClient::connectLocal()
{
    // The connection is stored only after open returns; if open throws, _connection stays as it
    // was, so a client that never connected keeps refusing calls.
    auto connection = std::make_unique<HttpConnection>(_endpoint);
    connection->open();
    _connection = std::move(connection);
}

std::vector<CIMObjectPath> CIMClient::enumerateInstanceNames(const std::string& nameSpace,
                                                             const std::string& className)
{
    // The same id goes into the request and to readMethodResponse along with the reply.
    const std::string id = nextMessageId();
    XmlElement reply =
        call("EnumerateInstanceNames", nameSpace, enumerateInstanceNamesRequest(id, nameSpace, className));
    return readInstanceNames(readMethodResponse(reply, id, "EnumerateInstanceNames"));
}

void CIMClient::deleteInstance(const std::string& nameSpace, const CIMObjectPath& instanceName)
{
    const std::string id = nextMessageId();
    XmlElement reply = call("DeleteInstance", nameSpace, deleteInstanceRequest(id, nameSpace, instanceName));
    const XmlElement& returned = readMethodResponse(reply, id, "DeleteInstance");
    // DeleteInstance has no return value, so any child in the returned content counts as
    // malformed.
    if (!returned.children.empty())
        throw Exception("malformed reply: DeleteInstance returned a value");
}

std::string CIMClient::nextMessageId()
{
    // Pre-increment makes the first id "1", and the count only rises over the client's life.
    return std::to_string(++_messageCount);
}

XmlElement CIMClient::call(const std::string& method, const std::string& nameSpace, const std::string& document)
{
    if (!_connection)
        throw Exception("Not connected to a CIM server");
    HttpReply reply = _connection->post({{"Content-Type", "application/xml; charset=\"utf-8\""},
                                         {"CIMOperation", "MethodCall"},
                                         {"CIMMethod", method},
                                         {"CIMObject", uriEscape(nameSpace)}},
                                        document);
    // HTTP 401 gets its own message, since this client never sends credentials.
    if (reply.status == 401)
        throw Exception("Cannot connect to " + _endpoint.authority() +
                        ": HTTP 401 Unauthorized (the CIM server asks for credentials)");
    if (reply.status != 200) {
        // For any other failure status, the CIMError header is added to the message when the reply
        // carries one.
        const std::string* cimError = reply.header("CIMError");
        throw Exception("The CIM server at " + _endpoint.authority() + " answered HTTP " +
                        std::to_string(reply.status) + " " + reply.reason +
                        (cimError ? " (CIMError: " + *cimError + ")" : ""));
    }
    const std::string* operation = reply.header("CIMOperation");
    // A 200 reply counts only if it declares itself a method response; otherwise its body is never
    // parsed.
    if (operation == nullptr || *operation != "MethodResponse")
        throw Exception("malformed reply: an HTTP reply that is not a CIM method response");
    return parseXmlDocument(reply.body);
}

}  // namespace CimXml

/*
 * Runs CIMClient against CimXmlResponder, a local server that records each HTTP request and
 * answers through a callback each test supplies, then checks what was recorded and what the client
 * returned or threw. The tests cover several things: the exact request documents and headers, and
 * instance names that are read from a reply and written back byte for byte. They also cover ERROR
 * replies turned into CIMException, chunked replies, and servers that close after each reply. A
 * table of bad replies must each fail with a plain Exception while leaving the client able to make
 * its next call, and a refused connection must fail too. The XML constants near the top are
 * written as a server writes them, so one string serves both as the reply and as the expected
 * write-back.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CIMClient.h"
#include "CimXmlResponder.h"
#include "CimXmlWriter.h"

using namespace CimXml;
using namespace CimXmlTesting;

namespace {

// Builds the client's Endpoint for a test server's port, setting a ten-second timeout and leaving
// every other field at its default.
Endpoint at(uint16_t port)
{
    Endpoint endpoint;
    endpoint.port = port;
    endpoint.timeout = std::chrono::seconds(10);
    return endpoint;
}

// An IRETURNVALUE holding no names: the body for an enumeration that found nothing. It is served
// after a bad reply so that the next call succeeds.
const std::string Empty = "<IRETURNVALUE></IRETURNVALUE>";

// Instance names as a server writes them, in the form the client writes them back.
const std::string StringKeyName =
    "<INSTANCENAME CLASSNAME=\"CIM_IndicationFilter\">"
    "<KEYBINDING NAME=\"CreationClassName\"><KEYVALUE VALUETYPE=\"string\">CIM_IndicationFilter</KEYVALUE></KEYBINDING>"
    "<KEYBINDING NAME=\"Name\"><KEYVALUE>a &amp; b &lt;c&gt; &quot;q&quot; &apos;s&apos;&#10;\\end</KEYVALUE></KEYBINDING>"
    "</INSTANCENAME>";
// A numeric key carrying TYPE and a boolean key; both print unquoted in toString, as the
// round-trip test checks.
const std::string NumericKeyName =
    "<INSTANCENAME CLASSNAME=\"QDT_Thing\">"
    "<KEYBINDING NAME=\"Index\"><KEYVALUE VALUETYPE=\"numeric\" TYPE=\"uint16\">42</KEYVALUE></KEYBINDING>"
    "<KEYBINDING NAME=\"Enabled\"><KEYVALUE VALUETYPE=\"boolean\">TRUE</KEYVALUE></KEYBINDING>"
    "</INSTANCENAME>";
// A full INSTANCEPATH, with HOST and namespace, wrapped around StringKeyName and used below as the
// value of a reference key.
const std::string FilterPath =
    "<INSTANCEPATH><NAMESPACEPATH><HOST>server1</HOST><LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/>"
    "<NAMESPACE NAME=\"qkz\"/></LOCALNAMESPACEPATH></NAMESPACEPATH>" + StringKeyName + "</INSTANCEPATH>";
// A LOCALINSTANCEPATH, with a namespace but no host: the other path form a reference key may hold.
const std::string HandlerPath =
    "<LOCALINSTANCEPATH><LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/><NAMESPACE NAME=\"qkz\"/>"
    "</LOCALNAMESPACEPATH><INSTANCENAME CLASSNAME=\"CIM_IndicationHandlerCIMXML\">"
    "<KEYBINDING NAME=\"Name\"><KEYVALUE VALUETYPE=\"string\">h1</KEYVALUE></KEYBINDING>"
    "</INSTANCENAME></LOCALINSTANCEPATH>";
// Two reference keys, one of each path form. Reading this name goes through both the INSTANCEPATH
// and the LOCALINSTANCEPATH branch of the reader, and reads the string key nested in the filter
// path one level down.
const std::string ReferenceKeyName =
    "<INSTANCENAME CLASSNAME=\"CIM_IndicationSubscription\">"
    "<KEYBINDING NAME=\"Filter\"><VALUE.REFERENCE>" + FilterPath + "</VALUE.REFERENCE></KEYBINDING>"
    "<KEYBINDING NAME=\"Handler\"><VALUE.REFERENCE>" + HandlerPath + "</VALUE.REFERENCE></KEYBINDING>"
    "</INSTANCENAME>";

// Puts a newline before each name and before the closing tag, so the reader must pass over
// whitespace between elements; returning({}) gives "<IRETURNVALUE>\n</IRETURNVALUE>".
std::string returning(const std::vector<std::string>& names)
{
    std::string inner = "<IRETURNVALUE>";
    for (const std::string& name : names)
        inner += "\n" + name;
    return inner + "\n</IRETURNVALUE>";
}

// A responder that answers every request with `inner`.
ResponderReply answering(const RecordedRequest& request, const std::string& inner)
{
    return answer(request, inner);
}

}  // namespace

// Two calls on one client. The bodies must match byte for byte, and MESSAGE ID must count 1 then
// 2. A connection count of 1 means the second call reused the first connection.
TEST(CimClientRequests, DocumentsAndHeadersFollowTheProtocol)
{
    CimXmlResponder server([](const RecordedRequest& request) { return answering(request, ""); });
    CIMClient client(at(server.port()));
    client.connectLocal();
    // Judging by the expected body below, the initializer fields are name, value, VALUETYPE, TYPE
    // and reference. The value h<1> checks that the writer escapes < and > as &lt; and &gt;.
    CIMObjectPath name("CIM_IndicationHandlerCIMXML",
                       {{"Name", "h<1>", "string", "", nullptr}, {"Port", "5", "numeric", "uint16", nullptr}});
    EXPECT_NO_THROW(client.enumerateInstanceNames("root/qkz", "CIM_IndicationSubscription"));
    EXPECT_NO_THROW(client.deleteInstance("root/qkz", name));

    std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(server.connections(), 1);
    // The exact envelope: the XML declaration, the CIM and MESSAGE attributes, and the namespace
    // root/qkz split into one NAMESPACE per component. A newline follows </CIM>.
    EXPECT_EQ(requests[0].body,
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"1\" PROTOCOLVERSION=\"1.0\">"
              "<SIMPLEREQ><IMETHODCALL NAME=\"EnumerateInstanceNames\">"
              "<LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/><NAMESPACE NAME=\"qkz\"/></LOCALNAMESPACEPATH>"
              "<IPARAMVALUE NAME=\"ClassName\"><CLASSNAME NAME=\"CIM_IndicationSubscription\"/></IPARAMVALUE>"
              "</IMETHODCALL></SIMPLEREQ></MESSAGE></CIM>\n");
    EXPECT_EQ(requests[1].body,
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"2\" PROTOCOLVERSION=\"1.0\">"
              "<SIMPLEREQ><IMETHODCALL NAME=\"DeleteInstance\">"
              "<LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/><NAMESPACE NAME=\"qkz\"/></LOCALNAMESPACEPATH>"
              "<IPARAMVALUE NAME=\"InstanceName\"><INSTANCENAME CLASSNAME=\"CIM_IndicationHandlerCIMXML\">"
              "<KEYBINDING NAME=\"Name\"><KEYVALUE VALUETYPE=\"string\">h&lt;1&gt;</KEYVALUE></KEYBINDING>"
              "<KEYBINDING NAME=\"Port\"><KEYVALUE VALUETYPE=\"numeric\" TYPE=\"uint16\">5</KEYVALUE></KEYBINDING>"
              "</INSTANCENAME></IPARAMVALUE></IMETHODCALL></SIMPLEREQ></MESSAGE></CIM>\n");

    // Each request must carry the same fixed headers; the trace names the method so that a failing
    // header points to its call.
    const char* methods[] = {"EnumerateInstanceNames", "DeleteInstance"};
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(methods[i]);
        EXPECT_EQ(requests[i].requestLine, "POST /cimom HTTP/1.1");
        EXPECT_EQ(requests[i].header("host"), "127.0.0.1:" + std::to_string(server.port()));
        EXPECT_EQ(requests[i].header("content-type"), "application/xml; charset=\"utf-8\"");
        // Content-Length must equal the recorded body's size, and CIMObject carries the namespace
        // with / percent-encoded as %2F.
        EXPECT_EQ(requests[i].header("content-length"), std::to_string(requests[i].body.size()));
        EXPECT_EQ(requests[i].header("cimoperation"), "MethodCall");
        EXPECT_EQ(requests[i].header("cimmethod"), methods[i]);
        EXPECT_EQ(requests[i].header("cimobject"), "root%2Fqkz");
        // No credentials were given, so the authorization header must be empty.
        EXPECT_EQ(requests[i].header("authorization"), "");
    }
}

// Serves three names covering string, numeric, boolean and reference keys and checks how each
// reads and prints. It then deletes each one and checks that the client writes back exactly the
// served XML.
TEST(CimClientReplies, InstanceNamesParseAndGoBackIdentical)
{
    const std::vector<std::string> served = {StringKeyName, NumericKeyName, ReferenceKeyName};
    CimXmlResponder server([&](const RecordedRequest& request) {
        // Only the enumeration gets the names; the three deletes that follow get an empty answer.
        return answering(request, request.method() == "EnumerateInstanceNames" ? returning(served) : "");
    });
    CIMClient client(at(server.port()));
    client.connectLocal();
    std::vector<CIMObjectPath> names = client.enumerateInstanceNames("root/qkz", "CIM_Any");
    ASSERT_EQ(names.size(), 3u);

    // Entity and character references in KEYVALUE text are decoded: &amp; &lt; &gt; &quot; &apos;
    // become & < > " ' and &#10; becomes a newline. The backslash is plain text and stays as it
    // is.
    EXPECT_EQ(names[0].getKeyBindings()[1].value, "a & b <c> \"q\" 's'\n\\end");
    // toString quotes string keys and puts a backslash before each quote and each backslash, so
    // \end becomes \\end; the newline is left raw.
    EXPECT_EQ(names[0].toString(),
              "CIM_IndicationFilter.CreationClassName=\"CIM_IndicationFilter\",Name=\"a & b <c> \\\"q\\\" 's'\n\\\\end\"");
    EXPECT_EQ(names[1].toString(), "QDT_Thing.Index=42,Enabled=TRUE");
    const CIMKeyBinding& filter = names[2].getKeyBindings()[0];
    ASSERT_TRUE(filter.isReference());
    EXPECT_EQ(filter.reference->getHost(), "server1");
    // A local instance path prints as namespace:class.keys with no host part.
    EXPECT_EQ(names[2].getKeyBindings()[1].reference->toString(), "root/qkz:CIM_IndicationHandlerCIMXML.Name=\"h1\"");
    EXPECT_EQ(names[2].toString(),
              "CIM_IndicationSubscription.Filter=\"//server1/root/qkz:" +
                  std::string("CIM_IndicationFilter.CreationClassName=\\\"CIM_IndicationFilter\\\",") +
                  "Name=\\\"a & b <c> \\\\\\\"q\\\\\\\" 's'\n\\\\\\\\end\\\"\"," +
                  "Handler=\"root/qkz:CIM_IndicationHandlerCIMXML.Name=\\\"h1\\\"\"");

    for (const CIMObjectPath& name : names)
        client.deleteInstance("root/qkz", name);
    std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // Request 0 was the enumeration, so delete i is request i + 1. Each delete must carry the
    // served INSTANCENAME unchanged, entity escapes and reference paths included.
    for (size_t i = 0; i < served.size(); ++i)
        EXPECT_NE(requests[i + 1].body.find("<IPARAMVALUE NAME=\"InstanceName\">" + served[i] + "</IPARAMVALUE>"),
                  std::string::npos)
            << requests[i + 1].body;
}

// An ERROR reply must raise CIMException with its code and its decoded DESCRIPTION; the deleted
// name has no keys at all.
TEST(CimClientReplies, ErrorElementGivesCodeAndDescription)
{
    CimXmlResponder server([](const RecordedRequest& request) {
        return answering(request, "<ERROR CODE=\"6\" DESCRIPTION=\"No such instance: &quot;x&quot;\"/>");
    });
    CIMClient client(at(server.port()));
    client.connectLocal();
    try {
        client.deleteInstance("root/qkz", CIMObjectPath("CIM_IndicationFilter", {}));
        FAIL() << "no exception";
    } catch (const CIMException& e) {
        // CODE 6 maps to CIM_ERR_NOT_FOUND, and &quot; in the attribute comes back as a plain
        // quote.
        EXPECT_EQ(e.getCode(), CIM_ERR_NOT_FOUND);
        EXPECT_EQ(e.getMessage(), "No such instance: \"x\"");
    }
    EXPECT_EQ(cimStatusCodeToString(CIM_ERR_FAILED), "CIM_ERR_FAILED");
    EXPECT_EQ(cimStatusCodeToString(CIM_ERR_ACCESS_DENIED), "CIM_ERR_ACCESS_DENIED");
    EXPECT_EQ(cimStatusCodeToString(CIM_ERR_SERVER_IS_SHUTTING_DOWN), "CIM_ERR_SERVER_IS_SHUTTING_DOWN");
    // 99 lies past the last named code, 28, so it gets the fallback text with the number.
    EXPECT_EQ(cimStatusCodeToString(static_cast<CIMStatusCode>(99)), "unknown CIM status code 99");
}

TEST(CimClientReplies, ChunkedAndClosingRepliesAreRead)
{
    CimXmlResponder server([](const RecordedRequest& request) {
        std::string document = methodResponseDocument(request, returning({NumericKeyName}));
        // Splitting at half the document puts a chunk boundary inside the XML, so the client must
        // join the chunk bodies before parsing.
        std::string half = document.substr(0, document.size() / 2);
        std::string rest = document.substr(half.size());
        char sizes[2][16];
        // The first size is lowercase hex and the second is uppercase with a ;ext=1 extension, so
        // the size reader must accept both cases and skip an extension. A CIMStatusCode trailer
        // follows the final zero-size chunk.
        snprintf(sizes[0], sizeof sizes[0], "%zx", half.size());
        snprintf(sizes[1], sizeof sizes[1], "%zX;ext=1", rest.size());
        return ResponderReply{"HTTP/1.1 200 OK\r\nCIMOperation: MethodResponse\r\nTransfer-Encoding: chunked\r\n"
                              "Connection: close\r\n\r\n" + std::string(sizes[0]) + "\r\n" + half + "\r\n" +
                                  sizes[1] + "\r\n" + rest + "\r\n0\r\nCIMStatusCode: 0\r\n\r\n",
                              true};
    });
    CIMClient client(at(server.port()));
    client.connectLocal();
    EXPECT_EQ(client.enumerateInstanceNames("root/qkz", "QDT_Thing").size(), 1u);
    // The server closed after the first reply, so this call needs a new connection, which the
    // count of two below confirms.
    EXPECT_EQ(client.enumerateInstanceNames("root/qkz", "QDT_Thing").size(), 1u);
    EXPECT_EQ(server.connections(), 2);  // the server closed after each reply
}

// Each bad reply fails its own call with an Exception (never a CIMException,
// never a crash), and the next call is answered on a fresh connection.
TEST(CimClientReplies, BadRepliesAreRefused)
{
    // (16 << 20) + 1 is 16777217, one byte over the 16777216-byte limit named in the expected
    // message.
    const std::string huge = std::to_string((16u << 20) + 1);
    // Each case holds a trace name, the reply served to the first request, and a text that the
    // Exception's message must contain.
    struct Case {
        const char* name;
        std::function<ResponderReply(const RecordedRequest&)> reply;
        const char* message;
    };
    auto document = [](const std::string& text) { return ResponderReply{httpMethodResponse(text), false}; };
    const std::vector<Case> cases = {
        {"doctype",
         [&](const RecordedRequest&) {
             // An internal DTD declares an entity that the body references; the reply must be
             // refused for its DOCTYPE.
             return document("<?xml version=\"1.0\"?><!DOCTYPE CIM [<!ENTITY a \"aaaa\">]><CIM>&a;</CIM>");
         },
         "document type declaration is refused"},
        {"malformed xml", [&](const RecordedRequest& r) { return document(methodResponseDocument(r, "<IRETURNVALUE>")); },
         "mismatched tag"},
        {"truncated xml", [&](const RecordedRequest&) { return document("<CIM><MESSAGE"); }, "malformed reply"},
        {"nested too deep",
         [&](const RecordedRequest&) {
             // 200 nested open tags, well past the 64-level limit named in the expected message.
             std::string deep;
             for (int i = 0; i < 200; ++i)
                 deep += "<a>";
             return document(deep);
         },
         "nested deeper than 64"},
        {"oversized by its length",
         [&](const RecordedRequest&) {
             // Only five body bytes follow, so the refusal must come from the declared
             // Content-Length alone.
             return ResponderReply{"HTTP/1.1 200 OK\r\nCIMOperation: MethodResponse\r\nContent-Length: " + huge +
                                       "\r\n\r\n<CIM>",
                                   false};
         },
         "larger than 16777216 bytes refused"},
        {"oversized in chunks",
         [&](const RecordedRequest&) {
             // Seventeen chunks of 0x100000 = 1048576 bytes each total 17825792, past the 16777216
             // limit although no single chunk is. No Content-Length is given.
             std::string chunk(1 << 20, ' ');
             std::string raw = "HTTP/1.1 200 OK\r\nCIMOperation: MethodResponse\r\nTransfer-Encoding: chunked\r\n\r\n";
             for (int i = 0; i < 17; ++i)
                 raw += "100000\r\n" + chunk + "\r\n";
             return ResponderReply{raw + "0\r\n\r\n", false};
         },
         "larger than 16777216 bytes refused"},
        {"another message's id",
         [&](const RecordedRequest& r) {
             std::string text = methodResponseDocument(r, Empty);
             // Overwrites the first ID="..." value with 999 so that it no longer matches the
             // request's message ID.
             text.replace(text.find("ID=\"") + 4, r.messageId().size(), "999");
             return document(text);
         },
         "MESSAGE ID \"999\""},
        {"another method's response",
         [&](const RecordedRequest& r) {
             std::string text = methodResponseDocument(r, Empty);
             // Replaces the first 22-character occurrence of EnumerateInstanceNames with
             // GetInstance, so the response names another method.
             text.replace(text.find("EnumerateInstanceNames"), 22, "GetInstance");
             return document(text);
         },
         "IMETHODRESPONSE of GetInstance"},
        {"unknown key value type",
         [&](const RecordedRequest& r) {
             // blob is none of string, boolean or numeric.
             return answer(r, returning({"<INSTANCENAME CLASSNAME=\"C\"><KEYBINDING NAME=\"K\">"
                                         "<KEYVALUE VALUETYPE=\"blob\">x</KEYVALUE></KEYBINDING></INSTANCENAME>"}));
         },
         "VALUETYPE \"blob\""},
        {"reference to a class",
         [&](const RecordedRequest& r) {
             // A reference holding a class name instead of an instance path.
             return answer(r, returning({"<INSTANCENAME CLASSNAME=\"C\"><KEYBINDING NAME=\"K\">"
                                         "<VALUE.REFERENCE><CLASSNAME NAME=\"D\"/></VALUE.REFERENCE>"
                                         "</KEYBINDING></INSTANCENAME>"}));
         },
         "VALUE.REFERENCE holding CLASSNAME"},
        {"error without a numeric code",
         [&](const RecordedRequest& r) { return answer(r, "<ERROR CODE=\"six\"/>"); }, "ERROR with CODE \"six\""},
        {"not a method response",
         [&](const RecordedRequest&) {
             // A complete body but no CIMOperation header, so the reply is not taken as a method
             // response.
             return ResponderReply{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n<CIM>", false};
         },
         "not a CIM method response"},
        {"bad status line", [&](const RecordedRequest&) { return ResponderReply{"HTP/1.1 200\r\n\r\n", false}; },
         "status line \"HTP/1.1 200\""},
        {"bad chunk size",
         [&](const RecordedRequest&) {
             // zz is not hexadecimal, so the chunk size cannot be read.
             return ResponderReply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false};
         },
         "chunk size \"zz\""},
        {"server error",
         [&](const RecordedRequest&) {
             // Status 400 with a CIMError header; the message must name both.
             return ResponderReply{"HTTP/1.1 400 Bad Request\r\nCIMError: request-not-valid\r\nContent-Length: 0\r\n\r\n",
                                   false};
         },
         "answered HTTP 400 Bad Request (CIMError: request-not-valid)"},
        {"unauthorized",
         [&](const RecordedRequest&) {
             return ResponderReply{"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cimom\"\r\n"
                                   "Content-Length: 0\r\n\r\n",
                                   false};
         },
         "HTTP 401 Unauthorized"},
        {"dropped", [&](const RecordedRequest&) { return ResponderReply::drop(); },
         "closed by the CIM server before the reply was complete"},
        {"cut short",
         [&](const RecordedRequest&) {
             // Content-Length promises 100 bytes, but only five arrive before the server closes.
             return ResponderReply{"HTTP/1.1 200 OK\r\nCIMOperation: MethodResponse\r\nContent-Length: 100\r\n\r\n<CIM>",
                                   true};
         },
         "closed by the CIM server before the reply was complete"},
    };
    // Each case gets its own server and client. Only the first request receives the bad reply and
    // every later one gets Empty, so the final call checks that the client recovers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int served = 0;
        CimXmlResponder server([&](const RecordedRequest& request) {
            return served++ == 0 ? c.reply(request) : answer(request, Empty);
        });
        CIMClient client(at(server.port()));
        client.connectLocal();
        // CIMException derives from Exception, so it is caught first to tell a CIM error apart
        // from the plain Exception each case expects.
        try {
            client.enumerateInstanceNames("root/qkz", "QDT_Thing");
            ADD_FAILURE() << "no exception";
        } catch (const CIMException& e) {
            ADD_FAILURE() << "a CIM error: " << e.getMessage();
        } catch (const Exception& e) {
            EXPECT_NE(e.getMessage().find(c.message), std::string::npos) << e.getMessage();
        }
        EXPECT_NO_THROW(client.enumerateInstanceNames("root/qkz", "QDT_Thing"));
    }
}

// Connecting to a port with no listener must fail with the system's reason in the message, and a
// call made afterwards must also throw Exception.
TEST(CimClientConnection, RefusedAndUnconnectedCallsFail)
{
    // A bound socket that does not listen: connecting to its port is refused.
    int closed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Port 0 in the bind lets the system choose a free port, and getsockname reads back which one.
    // Keeping the socket open until the end holds that port.
    ASSERT_EQ(getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    uint16_t port = ntohs(address.sin_port);

    CIMClient client(at(port));
    try {
        client.connectLocal();
        ADD_FAILURE() << "connected";
    } catch (const Exception& e) {
        // The message names the address, the port and the system's text for the refused
        // connection.
        EXPECT_EQ(e.getMessage(), "Cannot connect to 127.0.0.1:" + std::to_string(port) + ": Connection refused");
    }
    // After connectLocal has failed, a call still throws Exception.
    EXPECT_THROW(client.enumerateInstanceNames("root/qkz", "QDT_Thing"), Exception);
    close(closed);
}

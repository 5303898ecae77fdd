// A client of a CIM server's CIM-XML interface (CIM operations over HTTP):
// the intrinsic methods EnumerateInstanceNames and DeleteInstance over one
// HTTP/1.1 connection kept for the client's life. Plain HTTP without
// credentials: meant for the local server on the loopback address.
//
// The operations are virtual so that a program's logic can be run against a
// client of the test's choosing.
#ifndef QDT_CIMCLIENT_CIMCLIENT_H
#define QDT_CIMCLIENT_CIMCLIENT_H

#include <memory>
#include <string>
#include <vector>

#include "CIMObjectPath.h"
#include "CimErrors.h"
#include "HttpConnection.h"

namespace CimXml {

struct XmlElement;

class CIMClient {
public:
    // The default endpoint is the local server's CIM-XML port.
    explicit CIMClient(Endpoint endpoint = {});
    virtual ~CIMClient();
    CIMClient(const CIMClient&) = delete;
    CIMClient& operator=(const CIMClient&) = delete;

    // Opens the connection. Throws Exception when the server cannot be reached.
    virtual void connectLocal();

    // Each operation throws CIMException when the server answers with an
    // error, and Exception for any other failure (not connected, connection
    // lost, HTTP 401 or another HTTP failure, a reply it cannot read).
    virtual std::vector<CIMObjectPath> enumerateInstanceNames(const std::string& nameSpace,
                                                              const std::string& className);
    virtual void deleteInstance(const std::string& nameSpace, const CIMObjectPath& instanceName);

private:
    // Sends one method call and returns the reply's document after checking
    // HTTP status and headers.
    XmlElement call(const std::string& method, const std::string& nameSpace, const std::string& document);
    std::string nextMessageId();

    Endpoint _endpoint;
    std::unique_ptr<HttpConnection> _connection;
    unsigned long _messageCount = 0;
};

}  // namespace CimXml

#endif

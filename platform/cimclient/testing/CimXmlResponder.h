// A CIM-XML server for tests: an HTTP/1.1 server on an ephemeral loopback
// port, one connection at a time, that records each request and answers it
// with what the test's handler returns (or drops the connection).
#ifndef QDT_CIMCLIENT_TESTING_CIMXMLRESPONDER_H
#define QDT_CIMCLIENT_TESTING_CIMXMLRESPONDER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CimXmlTesting {

struct RecordedRequest {
    std::string requestLine;                     // "POST /cimom HTTP/1.1"
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string header(const std::string& lowerCaseName) const;
    std::string messageId() const;   // the MESSAGE ID of the body
    std::string method() const;      // the CIMMethod header
};

struct ResponderReply {
    std::string raw;            // written as it stands; empty writes nothing
    bool close = false;         // close the connection after writing

    static ResponderReply drop() { return {"", true}; }
};

class CimXmlResponder {
public:
    using Handler = std::function<ResponderReply(const RecordedRequest&)>;

    explicit CimXmlResponder(Handler handler);
    ~CimXmlResponder();
    CimXmlResponder(const CimXmlResponder&) = delete;
    CimXmlResponder& operator=(const CimXmlResponder&) = delete;

    uint16_t port() const { return _port; }
    std::vector<RecordedRequest> requests() const;
    int connections() const { return _connections; }

private:
    void serve();
    void serveConnection(int connection);
    bool waitReadable(int fd);

    Handler _handler;
    int _listener = -1;
    int _stopPipe[2] = {-1, -1};
    uint16_t _port = 0;
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    std::thread _thread;
};

// A 200 reply carrying a CIM-XML document, with the headers of a method response.
std::string httpMethodResponse(const std::string& document);

// The document answering `request`: its MESSAGE ID, its method, and `inner`
// inside IMETHODRESPONSE ("<IRETURNVALUE>...</IRETURNVALUE>", an ERROR, or nothing).
std::string methodResponseDocument(const RecordedRequest& request, const std::string& inner);

// Both together: the whole HTTP reply.
ResponderReply answer(const RecordedRequest& request, const std::string& inner);

}  // namespace CimXmlTesting

#endif

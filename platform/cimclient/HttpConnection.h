// One HTTP/1.1 connection to a CIM server, kept open from request to request.
// Replies are outside data: every line, the headers and the body together are
// bounded, and a reply that breaks HTTP's framing is an Exception after which
// the connection is closed (the next request opens a new one).
#ifndef QDT_CIMCLIENT_HTTPCONNECTION_H
#define QDT_CIMCLIENT_HTTPCONNECTION_H

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CimXml {

// Where the client finds the CIM server, and how long it waits for it.
struct Endpoint {
    std::string address = "127.0.0.1";  // numeric IPv4 or IPv6
    uint16_t port = 5988;               // the CIM-XML port over HTTP
    std::chrono::seconds timeout{60};   // to connect, and for each send and receive
    size_t maxReplyBytes = 16u << 20;   // status line, headers and body of one reply

    // "127.0.0.1:5988", "[::1]:5988".
    std::string authority() const;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpReply {
    int status = 0;
    std::string reason;
    HttpHeaders headers;
    std::string body;

    // The first header of that name, whatever its case; null when absent.
    const std::string* header(std::string_view name) const;
};

class HttpConnection {
public:
    explicit HttpConnection(Endpoint endpoint);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Throws Exception ("Cannot connect to ...") when the server cannot be reached.
    void open();
    bool isOpen() const { return _socket >= 0; }
    void close();

    // POSTs `body` to "/cimom" with the given headers (Host and Content-Length
    // are added) and reads the reply; opens the connection first when needed.
    HttpReply post(const HttpHeaders& headers, const std::string& body);

private:
    void sendAll(const std::string& data);
    HttpReply readReply();
    void readHead(HttpReply& reply);
    void readChunkedBody(std::string& body);
    std::string takeLine();
    std::string take(size_t count);
    bool fill();  // false at the end of the stream
    void count(size_t bytes);
    [[noreturn]] void lost(const std::string& what);

    Endpoint _endpoint;
    int _socket = -1;
    std::string _buffer;   // received, not yet taken
    size_t _taken = 0;     // of _buffer
    size_t _replyBytes = 0;
};

}  // namespace CimXml

#endif

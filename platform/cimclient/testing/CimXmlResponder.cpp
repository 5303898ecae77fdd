/*
 * Runs a test HTTP server on a background thread that accepts loopback connections one at a time.
 * It reads each request's head and Content-Length body from a growing buffer. Each request is
 * recorded under the mutex before the handler sees it, so a test can call requests() from its own
 * thread. The handler's bytes go back unchanged. A pipe stops the server: every wait polls it
 * beside the socket, and the destructor writes to it and then joins the thread.
 */
#include "CimXmlResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace CimXmlTesting {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string RecordedRequest::header(const std::string& lowerCaseName) const
{
    // The lookup is exact, so the name must already be in lower case. An absent header gives an
    // empty string.
    auto found = headers.find(lowerCaseName);
    return found == headers.end() ? "" : found->second;
}

std::string RecordedRequest::messageId() const
{
    // Takes the text after the first marker up to the next quote. Without a marker, the result is
    // empty.
    const std::string marker = "<MESSAGE ID=\"";
    size_t start = body.find(marker);
    if (start == std::string::npos)
        return "";
    start += marker.size();
    return body.substr(start, body.find('"', start) - start);
}

std::string RecordedRequest::method() const
{
    return header("cimmethod");
}

CimXmlResponder::CimXmlResponder(Handler handler) : _handler(std::move(handler))
{
    if (pipe2(_stopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left zero so the system picks a free one, which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_listener, 4) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    _port = ntohs(address.sin_port);
    // The thread starts last, after every member it uses is set.
    _thread = std::thread([this] { serve(); });
}

CimXmlResponder::~CimXmlResponder()
{
    (void)!write(_stopPipe[1], "x", 1);
    _thread.join();
    close(_listener);
    close(_stopPipe[0]);
    close(_stopPipe[1]);
}

std::vector<RecordedRequest> CimXmlResponder::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

// False when the responder is being stopped.
bool CimXmlResponder::waitReadable(int fd)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
    // Waits without a timeout. A failed poll, such as one interrupted by a signal, is retried.
    while (poll(fds, 2, -1) < 0) {
    }
    // A stop wins even when fd is readable too.
    return (fds[1].revents & POLLIN) == 0;
}

void CimXmlResponder::serve()
{
    while (waitReadable(_listener)) {
        int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept just waits again.
        if (connection < 0)
            continue;
        ++_connections;
        // The next accept comes only after this connection ends.
        serveConnection(connection);
        close(connection);
    }
}

void CimXmlResponder::serveConnection(int connection)
{
    std::string received;
    for (;;) {
        size_t headEnd;
        // Reads until the blank line. Bytes after it stay for the body or for the next request.
        while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
            char block[4096];
            if (!waitReadable(connection))
                return;
            ssize_t n = recv(connection, block, sizeof block, 0);
            if (n <= 0)
                return;
            received.append(block, static_cast<size_t>(n));
        }
        RecordedRequest request;
        size_t lineEnd = received.find("\r\n");
        request.requestLine = received.substr(0, lineEnd);
        // Each header line is split at its first colon: the name is lower-cased and the value
        // trimmed. A repeated header keeps its last value.
        for (size_t at = lineEnd + 2; at < headEnd;) {
            size_t end = received.find("\r\n", at);
            std::string line = received.substr(at, end - at);
            size_t colon = line.find(':');
            request.headers[lowerCase(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
            at = end + 2;
        }
        // The "0" prefix makes a missing Content-Length parse as zero.
        size_t length = std::stoul("0" + request.header("content-length"));
        while (received.size() < headEnd + 4 + length) {
            char block[4096];
            if (!waitReadable(connection))
                return;
            ssize_t n = recv(connection, block, sizeof block, 0);
            if (n <= 0)
                return;
            received.append(block, static_cast<size_t>(n));
        }
        request.body = received.substr(headEnd + 4, length);
        // Only this request's bytes are erased, so a pipelined next request stays in the buffer.
        received.erase(0, headEnd + 4 + length);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(request);
        }
        // The handler runs on the server thread, outside the lock.
        ResponderReply reply = _handler(request);
        for (size_t sent = 0; sent < reply.raw.size();) {
            ssize_t n = send(connection, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
        // drop() has empty raw and close set, so the connection ends with nothing written.
        if (reply.close)
            return;
    }
}

std::string httpMethodResponse(const std::string& document)
{
    return "HTTP/1.1 200 OK\r\n"
           "Content-Type: application/xml; charset=\"utf-8\"\r\n"
           "Content-Length: " + std::to_string(document.size()) + "\r\n"
           "CIMOperation: MethodResponse\r\n"
           "\r\n" + document;
}

std::string methodResponseDocument(const RecordedRequest& request, const std::string& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
           "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\">\n"
           "<MESSAGE ID=\"" + request.messageId() + "\" PROTOCOLVERSION=\"1.0\">\n"
           "<SIMPLERSP>\n"
           "<IMETHODRESPONSE NAME=\"" + request.method() + "\">" + inner + "</IMETHODRESPONSE>\n"
           "</SIMPLERSP>\n"
           "</MESSAGE>\n"
           "</CIM>\n";
}

ResponderReply answer(const RecordedRequest& request, const std::string& inner)
{
    // The connection stays open for further requests.
    return {httpMethodResponse(methodResponseDocument(request, inner)), false};
}

}  // namespace CimXmlTesting

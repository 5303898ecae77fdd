/*
 * Speaks HTTP/1.1 over a blocking TCP socket to a numeric address, one request and reply at a
 * time. post opens the socket when needed, sends the whole request, then reads the reply through a
 * receive buffer: _buffer holds what arrived, _taken marks how much of it has been consumed, and
 * fill compacts and appends. takeLine and take consume from that buffer and charge each byte
 * through count, which holds one reply to maxReplyBytes. Every failure goes through lost, which
 * closes the socket and clears the buffer before throwing, so the next post starts on a fresh
 * connection.
 */
#include "HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "CimErrors.h"

namespace CimXml {

namespace {

// MaxLineBytes bounds every status, header, chunk-size and trailer line. ReceiveBlock is the most
// one recv asks for.
constexpr size_t MaxLineBytes = 8192;
constexpr size_t ReceiveBlock = 65536;

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Lengths must match first, then each byte is compared in lower case: "Close" equals "close"
    // but "close " does not.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips only spaces and tabs from both ends. All-blank text gives an empty view.
std::string_view trim(std::string_view text)
{
    const char* space = " \t";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// True when a comma-separated header value lists the token.
bool listsToken(const std::string* value, std::string_view token)
{
    if (value == nullptr)
        return false;
    std::string_view rest = *value;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        // Each piece between commas is trimmed and compared whole: "keep-alive, Close" lists
        // "close", but "closed" does not.
        if (equalsIgnoringCase(trim(rest.substr(0, comma)), token))
            return true;
        // After the last piece, rest becomes empty so the loop ends.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

// A decimal or hexadecimal length, refused when malformed or above `limit`.
bool parseLength(std::string_view text, int base, size_t limit, size_t& length)
{
    if (text.empty())
        return false;
    // length is written even when parsing fails, so callers read it only on true.
    length = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // The bound is tested before multiplying, so length never wraps. With limit 100 and base
        // 10, "101" reaches 10, then 10 > (100-1)/10 = 9 refuses it. "100" passes because 10 >
        // 100/10 is false.
        if (length > (limit - static_cast<size_t>(digit)) / static_cast<size_t>(base))
            return false;
        length = length * static_cast<size_t>(base) + static_cast<size_t>(digit);
    }
    return true;
}

void setTimeout(int socket, int option, std::chrono::seconds timeout)
{
    timeval value{};
    // Only whole seconds are set. A zero timeout means the socket operations never time out.
    value.tv_sec = static_cast<time_t>(timeout.count());
    setsockopt(socket, SOL_SOCKET, option, &value, sizeof value);
}

}  // namespace

std::string Endpoint::authority() const
{
    // An IPv6 address contains colons, so it is bracketed to keep the port apart: "::1" with port
    // 5988 gives "[::1]:5988".
    if (address.find(':') != std::string::npos)
        return "[" + address + "]:" + std::to_string(port);
    return address + ":" + std::to_string(port);
}

const std::string* HttpReply::header(std::string_view name) const
{
    // Headers are scanned in order, so among repeated headers the first wins.
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name))
            return &value;
    return nullptr;
}

HttpConnection::HttpConnection(Endpoint endpoint) : _endpoint(std::move(endpoint)) {}

HttpConnection::~HttpConnection()
{
    close();
}

void HttpConnection::open()
{
    // Any earlier socket and unread bytes are dropped first, so open also reconnects.
    close();
    sockaddr_storage address{};
    socklen_t length;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    // No name lookup is made, so a host name is refused. Both pointers alias the same storage, and
    // only the one whose family gets set is used.
    if (inet_pton(AF_INET, _endpoint.address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(_endpoint.port);
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, _endpoint.address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(_endpoint.port);
        length = sizeof *v6;
    } else {
        throw Exception("Cannot connect to " + _endpoint.authority() + ": not a numeric address");
    }

    int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw Exception("Cannot connect to " + _endpoint.authority() + ": " + std::strerror(errno));
    // On Linux the send timeout bounds connect() too.
    setTimeout(fd, SO_SNDTIMEO, _endpoint.timeout);
    setTimeout(fd, SO_RCVTIMEO, _endpoint.timeout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        // errno is saved before ::close can change it.
        int error = errno;
        ::close(fd);
        throw Exception("Cannot connect to " + _endpoint.authority() + ": " + std::strerror(error));
    }
    // _socket is set only after connect succeeds, so isOpen stays false on every failure path.
    _socket = fd;
}

void HttpConnection::close()
{
    if (_socket >= 0)
        ::close(_socket);
    _socket = -1;
    // Bytes left from a dropped connection must not be read as the next reply.
    _buffer.clear();
    _taken = 0;
}

HttpReply HttpConnection::post(const HttpHeaders& headers, const std::string& body)
{
    if (!isOpen())
        open();
    std::string request = "POST /cimom HTTP/1.1\r\nHost: " + _endpoint.authority() + "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    // Content-Length is computed here, so callers must not pass it among the headers. The empty
    // line after it ends the head.
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    sendAll(request);
    return readReply();
}

void HttpConnection::sendAll(const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of a SIGPIPE.
        ssize_t n = send(_socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        // An interrupted send is retried. A zero or negative result ends the connection.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            lost(std::string("cannot send the request: ") + std::strerror(errno));
        sent += static_cast<size_t>(n);
    }
}

HttpReply HttpConnection::readReply()
{
    // The byte budget is per reply and restarts here.
    _replyBytes = 0;
    HttpReply reply;
    readHead(reply);

    bool closeAfter = listsToken(reply.header("Connection"), "close");
    // 1xx, 204 and 304 replies carry no body, whatever their headers say.
    bool hasBody = !(reply.status / 100 == 1 || reply.status == 204 || reply.status == 304);
    const std::string* transferEncoding = reply.header("Transfer-Encoding");
    const std::string* contentLength = reply.header("Content-Length");
    // Transfer-Encoding wins when both it and Content-Length are present.
    if (!hasBody) {
    } else if (transferEncoding != nullptr) {
        if (!equalsIgnoringCase(trim(*transferEncoding), "chunked"))
            lost("reply with the unsupported transfer coding \"" + *transferEncoding + "\"");
        readChunkedBody(reply.body);
    } else if (contentLength != nullptr) {
        size_t length;
        // Only SIZE_MAX bounds the value here. take charges it through count, which refuses a
        // length above maxReplyBytes before any body byte is read.
        if (!parseLength(trim(*contentLength), 10, SIZE_MAX, length))
            lost("reply with the Content-Length \"" + *contentLength + "\"");
        reply.body = take(length);
    } else {
        // No framing: the body runs to the end of the connection.
        while (fill()) {
        }
        reply.body = take(_buffer.size() - _taken);
        // The server has ended the stream, so the socket must be closed too.
        closeAfter = true;
    }
    if (closeAfter)
        close();
    return reply;
}

void HttpConnection::readHead(HttpReply& reply)
{
    // The status line must have a fixed layout: "HTTP/", the version, a space at index 8, three
    // digits at 9 to 11, then either the end or a space. "HTTP/1.1 200 OK" gives 200 and "OK";
    // "HTTP/1.1 200" gives an empty reason.
    std::string statusLine = takeLine();
    // "HTTP/1.1 200 OK"
    if (statusLine.size() < 12 || statusLine.compare(0, 5, "HTTP/") != 0 || statusLine[8] != ' ' ||
        !std::isdigit(static_cast<unsigned char>(statusLine[9])) ||
        !std::isdigit(static_cast<unsigned char>(statusLine[10])) ||
        !std::isdigit(static_cast<unsigned char>(statusLine[11])) ||
        (statusLine.size() > 12 && statusLine[12] != ' '))
        lost("reply with the status line \"" + statusLine.substr(0, 80) + "\"");
    reply.status = std::stoi(statusLine.substr(9, 3));
    reply.reason = statusLine.size() > 13 ? statusLine.substr(13) : "";
    bool http10 = statusLine.compare(0, 8, "HTTP/1.0") == 0;

    // Header lines are read until the empty one that ends the head. Each line counts against the
    // reply budget through takeLine.
    for (std::string line = takeLine(); !line.empty(); line = takeLine()) {
        size_t colon = line.find(':');
        // A line that starts with a space or tab is a folded continuation. It is refused like a
        // line without a name.
        if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t')
            lost("reply with the header line \"" + line.substr(0, 80) + "\"");
        reply.headers.emplace_back(line.substr(0, colon), std::string(trim(std::string_view(line).substr(colon + 1))));
    }
    // An HTTP/1.0 reply closes the connection unless keep-alive is listed. Adding the header lets
    // readReply decide with a single check.
    if (http10 && !listsToken(reply.header("Connection"), "keep-alive"))
        reply.headers.emplace_back("Connection", "close");
}

void HttpConnection::readChunkedBody(std::string& body)
{
    for (;;) {
        std::string line = takeLine();
        // Chunk extensions after ';' are ignored. A single chunk may not exceed maxReplyBytes, and
        // take also counts it against the reply's total.
        std::string_view size = trim(std::string_view(line).substr(0, line.find(';')));
        size_t length;
        if (!parseLength(size, 16, _endpoint.maxReplyBytes, length))
            lost("reply with the chunk size \"" + line.substr(0, 80) + "\"");
        if (length == 0)
            break;
        body += take(length);
        // The data must be followed by an empty line. Bytes before that CRLF mean the chunk ran
        // past its stated size.
        if (!takeLine().empty())
            lost("reply with a chunk longer than its size");
    }
    // Trailer fields, then the empty line that ends the reply.
    while (!takeLine().empty()) {
    }
}

std::string HttpConnection::takeLine()
{
    for (;;) {
        // The search starts at _taken, so consumed bytes are never looked at again.
        size_t end = _buffer.find('\n', _taken);
        if (end != std::string::npos) {
            if (end - _taken > MaxLineBytes)
                lost("reply with a line longer than " + std::to_string(MaxLineBytes) + " bytes");
            // The whole line, newline included, counts against the reply.
            count(end + 1 - _taken);
            std::string line = _buffer.substr(_taken, end - _taken);
            _taken = end + 1;
            // A bare LF also ends a line. A CR before it is dropped.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        // The length is checked before reading more, so a line without a newline cannot grow the
        // buffer past MaxLineBytes.
        if (_buffer.size() - _taken > MaxLineBytes)
            lost("reply with a line longer than " + std::to_string(MaxLineBytes) + " bytes");
        if (!fill())
            lost("connection closed by the CIM server before the reply was complete");
    }
}

std::string HttpConnection::take(size_t count)
{
    // The length is counted before any reading, so an oversize length fails without waiting for
    // its bytes.
    this->count(count);
    while (_buffer.size() - _taken < count)
        if (!fill())
            lost("connection closed by the CIM server before the reply was complete");
    std::string data = _buffer.substr(_taken, count);
    _taken += count;
    return data;
}

void HttpConnection::count(size_t bytes)
{
    if (bytes > _endpoint.maxReplyBytes - std::min(_replyBytes, _endpoint.maxReplyBytes))
        lost("reply larger than " + std::to_string(_endpoint.maxReplyBytes) + " bytes refused");
    _replyBytes += bytes;
}

bool HttpConnection::fill()
{
    // Consumed bytes are discarded first, so the buffer holds only unread data.
    if (_taken > 0) {
        _buffer.erase(0, _taken);
        _taken = 0;
    }
    size_t held = _buffer.size();
    // recv writes straight into the grown tail, and the buffer is cut back afterwards to what
    // arrived.
    _buffer.resize(held + ReceiveBlock);
    ssize_t n;
    do {
        n = recv(_socket, _buffer.data() + held, ReceiveBlock, 0);
    } while (n < 0 && errno == EINTR);
    // errno is saved before the resize can change it.
    int error = errno;
    _buffer.resize(held + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    // A receive timeout shows as EAGAIN or EWOULDBLOCK.
    if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK))
        lost("no reply from the CIM server within " + std::to_string(_endpoint.timeout.count()) + " seconds");
    if (n < 0)
        lost(std::string("cannot receive the reply: ") + std::strerror(error));
    // Zero bytes received means the peer ended the stream.
    if (_buffer.size() - held == 0)
        return false;
    // Unframed bodies read to the end of the stream; bound them here.
    if (_buffer.size() > _endpoint.maxReplyBytes + MaxLineBytes)
        lost("reply larger than " + std::to_string(_endpoint.maxReplyBytes) + " bytes refused");
    return true;
}

void HttpConnection::lost(const std::string& what)
{
    // Closing before the throw leaves the socket closed and the buffer empty for the next request.
    close();
    throw Exception("Connection to the CIM server at " + _endpoint.authority() + " failed: " + what);
}

}  // namespace CimXml

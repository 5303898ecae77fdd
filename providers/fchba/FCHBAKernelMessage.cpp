/*
 * Finds the last kernel-log line that names one Fibre Channel port and cuts that port's message
 * out of it. It also reads the kernel log through the command runner at most once per KernelLog
 * object. lastPortMessage goes over each line that outputLines gives for the log and keeps the
 * last match. It then picks one field of that line and passes it through tidied. KernelLog::text
 * stores dmesg's output in _text, or an empty string if the read fails, and serves every later
 * call from that store.
 */
#include "FCHBAKernelMessage.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace QDT {

namespace {

constexpr size_t MaxCommentLength = 1023;

// Lowers the text one byte at a time. Taking each byte as unsigned char keeps std::tolower defined
// for bytes above 127.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Both sides are lowered, so a line holding "QLA2XXX" still holds "qla2".
bool holdsIgnoringCase(const std::string& line, const std::string& needle)
{
    return lowered(line).find(lowered(needle)) != std::string::npos;
}

bool holds(const std::string& line, const std::string& needle)
{
    return line.find(needle) != std::string::npos;
}

// The field'th (1-based) piece of line split at separator, as awk -F gives it.
std::string field(const std::string& line, const std::string& separator, size_t number)
{
    size_t start = 0;
    // Skips number - 1 separators. If the line has fewer, the field is "". Number 0 and number 1
    // both give the first piece. Example: "a:b:c" split at ":" with number 3 skips two separators,
    // so start becomes 4 and the result is "c".
    for (size_t i = 1; i < number; ++i) {
        const size_t next = line.find(separator, start);
        if (next == std::string::npos)
            return "";
        start = next + separator.size();
    }
    const size_t end = line.find(separator, start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string tidied(std::string text)
{
    // Removes every newline, not only a trailing one. Leading blanks are then erased, and a text
    // of blanks only becomes "".
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    const size_t first = text.find_first_not_of(" \t\r\f\v");
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (text.size() > MaxCommentLength)
        text.resize(MaxCommentLength);
    return text;
}

}  // namespace

std::string lastPortMessage(const std::string& kernelLog, bool qlogic, const std::string& code,
                            const std::string& pciAddress)
{
    std::optional<std::string> last;
    for (const std::string& line : outputLines(kernelLog)) {
        const bool matches = qlogic ? holdsIgnoringCase(line, "qla2") && holds(line, code + ":") &&
                                          holds(line, pciAddress + "]-")
                                    : holdsIgnoringCase(line, ":" + code) && holds(line, pciAddress);
        // Each later match overwrites the earlier one, so the last matching line wins.
        if (matches)
            last = line;
    }
    if (!last)
        return "";
    // A QLogic line's PCI address holds two colons, so field 5 at ":" is the text after
    // "-8038:5:". For example, "...]-8038:5: Loop down: code 7" gives " Loop down". Other adapters
    // take the text between the first and second occurrence of the code.
    return tidied(qlogic ? field(*last, ":", 5) : field(*last, code, 2));
}

const std::string& KernelLog::text()
{
    // An empty optional means no read has been tried yet. A stored "" means a read already
    // happened or failed, so dmesg is never rerun.
    if (!_text) {
        const CommandResult result = _runner.run("/bin/dmesg", {});
        if (result.succeeded()) {
            _text = result.output;
        } else {
            _logger.error("Cannot use dmesg to get further FC information: %s", result.describe().c_str());
            // Storing "" on failure means later calls neither run dmesg again nor log the error
            // again.
            _text = std::string();
        }
    }
    return *_text;
}

}  // namespace QDT

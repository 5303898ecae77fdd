// The last kernel message about one Fibre Channel port, found in the kernel
// log by the port's message code and PCI address. The log is read with
// "/bin/dmesg" through the command runner, at most once per worker run and
// only when an alert needs it: a fabric outage alerts on every port at once.
#ifndef QDT_FCHBA_FCHBAKERNELMESSAGE_H
#define QDT_FCHBA_FCHBAKERNELMESSAGE_H

#include <optional>
#include <string>

#include "CommandRunner.h"
#include "Logger.h"

namespace QDT {

// The comment for a port's alert out of the kernel log text, or "" when no
// line matches. QLogic adapters: the last line holding "qla2" (any case),
// code + ":" and pciAddress + "]-", its fifth field split at ":". Others: the
// last line holding ":" + code (any case) and pciAddress, the text between
// its first and second occurrence of code. Leading blanks and line ends
// removed; at most 1023 characters.
std::string lastPortMessage(const std::string& kernelLog, bool qlogic, const std::string& code,
                            const std::string& pciAddress);

// The kernel log of one worker run, read on first use.
class KernelLog {
public:
    KernelLog(Logger& logger, CommandRunner& runner) : _logger(logger), _runner(runner) {}
    // The log text; "" when dmesg could not be run (logged once).
    const std::string& text();

private:
    Logger& _logger;
    CommandRunner& _runner;
    std::optional<std::string> _text;
};

}  // namespace QDT

#endif

// Scripted command output for tests of the Ethernet adapter: the command
// lines the readers run on a machine whose programs sit in /usr/sbin, the
// results they get, and a runner that also keeps each argument vector.
//
//   QDT::testing::ScriptedCommandRunner runner;
//   EthernetTesting::scriptEthtoolVersion(runner, "6.1");
//   runner.script(EthernetTesting::Ethtool + " eth0", EthernetTesting::exited(settingsText));
#ifndef ETHERNET_TESTING_COMMAND_SCRIPT_H
#define ETHERNET_TESTING_COMMAND_SCRIPT_H

#include <mutex>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "testing/ScriptedCommandRunner.h"

namespace EthernetTesting {

const std::string Ethtool = "/usr/sbin/ethtool";
const std::string Ifconfig = "/usr/sbin/ifconfig";
const std::string Route = "/usr/sbin/route";
const std::string Dmesg = "/bin/dmesg";

inline QDT::CommandResult exited(const std::string& output, int status = 0)
{
    QDT::CommandResult result;
    result.outcome = QDT::CommandResult::Outcome::Exited;
    result.status = status;
    result.output = output;
    return result;
}

// Killed at the runner's time limit, after printing output.
inline QDT::CommandResult timedOut(const std::string& output = std::string())
{
    QDT::CommandResult result;
    result.outcome = QDT::CommandResult::Outcome::TimedOut;
    result.status = 9;
    result.output = output;
    return result;
}

// The system's ethtool answers "--version" with this version ("6.1").
inline void scriptEthtoolVersion(QDT::testing::ScriptedCommandRunner& runner, const std::string& version)
{
    runner.script(Ethtool + " --version", exited("ethtool version " + version + "\n"));
}

// Passes every command to a scripted runner and keeps its argument vector,
// so a test sees which texts were passed as one argument.
class ArgumentRecorder : public QDT::CommandRunner {
public:
    explicit ArgumentRecorder(QDT::CommandRunner& inner) : _inner(inner) {}

    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            std::vector<std::string> vector{program};
            vector.insert(vector.end(), arguments.begin(), arguments.end());
            _vectors.push_back(vector);
        }
        return _inner.run(program, arguments, limits);
    }
    std::vector<std::vector<std::string>> vectors() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _vectors;
    }

private:
    QDT::CommandRunner& _inner;
    mutable std::mutex _mutex;
    std::vector<std::vector<std::string>> _vectors;
};

}  // namespace EthernetTesting

#endif

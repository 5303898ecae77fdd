// A CommandRunner for tests: answers each command line from a script and
// records what was run. A command line is the program and its arguments
// joined by single blanks:
//
//   QDT::testing::ScriptedCommandRunner runner;
//   runner.script("/usr/sbin/ethtool -i eth0", {QDT::CommandResult::Outcome::Exited, 0, "driver: e1000e\n"});
//   EthernetAdapter adapter(runner);   // the component under test
//
// A line that is not scripted is not run (ENOENT), as an absent program.
// Thread-safe: providers may run commands from several threads.
#ifndef QDT_FRAMEWORK_TESTING_SCRIPTEDCOMMANDRUNNER_H
#define QDT_FRAMEWORK_TESTING_SCRIPTEDCOMMANDRUNNER_H

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CommandRunner.h"

namespace QDT {
namespace testing {

// The program and its arguments joined by single blanks, as test runners name a command.
inline std::string commandLine(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string line = program;
    for (const std::string& argument : arguments)
        line += " " + argument;
    return line;
}

class ScriptedCommandRunner : public CommandRunner {
public:
    void script(const std::string& commandLine, const CommandResult& result)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers[commandLine] = result;
    }
    // Every command line run, in order.
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _calls;
    }

    CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                      const CommandLimits& limits = CommandLimits()) override
    {
        const std::string line = commandLine(program, arguments);
        std::lock_guard<std::mutex> lock(_mutex);
        _calls.push_back(line);
        const auto answer = _answers.find(line);
        if (answer == _answers.end()) {
            CommandResult absent;
            absent.status = ENOENT;
            return absent;
        }
        CommandResult result = answer->second;
        if (result.output.size() > limits.outputBytes) {
            result.output.resize(limits.outputBytes);
            result.truncated = true;
        }
        return result;
    }

private:
    mutable std::mutex _mutex;
    std::map<std::string, CommandResult> _answers;
    std::vector<std::string> _calls;
};

}  // namespace testing
}  // namespace QDT

#endif

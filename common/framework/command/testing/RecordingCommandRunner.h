// A CommandRunner for tests that runs each command through another runner
// (the system's by default) and records the command line and what it gave,
// so a test of a component that reads this machine can compare the
// component's result with the command's own output:
//
//   QDT::testing::RecordingCommandRunner runner;
//   KernelLog log(logger, runner);
//   EXPECT_EQ(log.text(), runner.runs().at(0).result.output);
//
// Thread-safe, as the runner it wraps.
#ifndef QDT_FRAMEWORK_TESTING_RECORDINGCOMMANDRUNNER_H
#define QDT_FRAMEWORK_TESTING_RECORDINGCOMMANDRUNNER_H

#include <mutex>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "ScriptedCommandRunner.h"

namespace QDT {
namespace testing {

class RecordingCommandRunner : public CommandRunner {
public:
    struct Run {
        std::string commandLine;  // as commandLine() joins it
        CommandResult result;
    };

    explicit RecordingCommandRunner(CommandRunner& runner = CommandRunner::system()) : _runner(runner) {}

    // Every command run, in order.
    std::vector<Run> runs() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _runs;
    }

    CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                      const CommandLimits& limits = CommandLimits()) override
    {
        const CommandResult result = _runner.run(program, arguments, limits);
        std::lock_guard<std::mutex> lock(_mutex);
        _runs.push_back(Run{commandLine(program, arguments), result});
        return result;
    }

private:
    CommandRunner& _runner;
    mutable std::mutex _mutex;
    std::vector<Run> _runs;
};

}  // namespace testing
}  // namespace QDT

#endif

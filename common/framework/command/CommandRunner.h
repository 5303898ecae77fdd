// The one seam through which the system runs commands (ethtool, ip, dmesg,
// ...): a program by its absolute path with an argument vector, never a
// shell, so no text from outside can change what runs. Standard output is
// captured up to a bound; the command gets a time limit, standard input and
// error on /dev/null, a fixed environment ("C" locale) and no other
// descriptor of this process.
//
// A component takes a CommandRunner& (CommandRunner::system() in production)
// and filters the output in C++ rather than through grep, awk or sort:
//
//   const QDT::CommandResult result = runner.run("/usr/sbin/ethtool", {"-i", interfaceName});
//   if (result.succeeded())
//       for (const std::string& line : QDT::outputLines(result.output)) ...
//
// Tests hand in a ScriptedCommandRunner (testing/ScriptedCommandRunner.h).
#ifndef QDT_FRAMEWORK_COMMANDRUNNER_H
#define QDT_FRAMEWORK_COMMANDRUNNER_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace QDT {

struct CommandLimits {
    std::chrono::milliseconds time{10000};  // then the command (and its process group) is killed
    size_t outputBytes = 1 << 20;          // more is read and dropped
};

struct CommandResult {
    enum class Outcome {
        Exited,     // status is the exit status
        Signalled,  // status is the signal that ended it
        TimedOut,   // killed at the time limit; status is the signal
        NotRun,     // could not be started (absent program, relative path); status is an errno value
    };
    Outcome outcome = Outcome::NotRun;
    int status = 0;
    std::string output;      // standard output, at most the bound
    bool truncated = false;  // the command wrote more than the bound

    bool succeeded() const { return outcome == Outcome::Exited && status == 0; }
    // "exit status 1", "signal 9", "timed out", "not run: No such file or directory".
    std::string describe() const;
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs program (an absolute path) with arguments (argv[1] on); safe to
    // call from any number of threads at once.
    virtual CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                              const CommandLimits& limits = CommandLimits()) = 0;

    // The process's runner of real commands.
    static CommandRunner& system();
};

// The production runner: posix_spawn, a pipe for standard output.
class SpawnCommandRunner : public CommandRunner {
public:
    CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                      const CommandLimits& limits = CommandLimits()) override;
};

// Filtering helpers for command output, in place of grep, awk and tail.
// The lines of text without their line ends (a last line without one counts).
std::vector<std::string> outputLines(const std::string& text);
// The lines that contain needle.
std::vector<std::string> linesContaining(const std::vector<std::string>& lines, const std::string& needle);
// The fields of a line split at blanks and tabs, as awk splits them.
std::vector<std::string> lineFields(const std::string& line);
// The last count lines.
std::vector<std::string> lastLines(const std::vector<std::string>& lines, size_t count);

}  // namespace QDT

#endif

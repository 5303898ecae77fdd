// The command runner: real runs of harmless commands, limits, failures, and
// the scripted runner tests use in its place.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "CommandRunner.h"
#include "testing/ScriptedCommandRunner.h"

using QDT::CommandLimits;
using QDT::CommandResult;
using Outcome = QDT::CommandResult::Outcome;
using Lines = std::vector<std::string>;

namespace {

// Every test here goes through CommandRunner::system(), the one shared SpawnCommandRunner, so real
// programs run.
CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const CommandLimits& limits = CommandLimits())
{
    return QDT::CommandRunner::system().run(program, arguments, limits);
}

}  // namespace

TEST(CommandRunnerTest, ArgumentsReachTheCommandAsTheyStandWithoutAShell)
{
    // No shell sees these strings: the semicolon, rm and $HOME reach echo as two literal
    // arguments, which it prints joined by one blank.
    const CommandResult echoed = run("/bin/echo", {"one two; rm -rf /tmp/nothing", "$HOME"});
    EXPECT_TRUE(echoed.succeeded()) << echoed.describe();
    EXPECT_EQ(echoed.output, "one two; rm -rf /tmp/nothing $HOME\n");
    EXPECT_FALSE(echoed.truncated);

    // printf reuses its format for each leftover argument, so two bracketed lines show that "a b;
    // c" stayed one argument.
    const CommandResult printed = run("/usr/bin/printf", {"[%s]\\n", "a b; c", "d"});
    EXPECT_EQ(printed.output, "[a b; c]\n[d]\n");  // one argument each

    // A fixed environment: nothing of this process's leaks in.
    EXPECT_EQ(run("/usr/bin/env", {}).output, "PATH=/usr/sbin:/usr/bin:/sbin:/bin\nLC_ALL=C\n");
}

TEST(CommandRunnerTest, StatusesAndFailures)
{
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        Outcome outcome;
        int status;
        std::string described;
    } cases[] = {
        {"/bin/false", {}, Outcome::Exited, 1, "exit status 1"},
        {"/bin/sh", {"-c", "kill -TERM $$"}, Outcome::Signalled, SIGTERM, "signal 15"},
        {"/nonexistent/qdt-program", {}, Outcome::NotRun, ENOENT, "not run: No such file or directory"},
        {"echo", {"relative"}, Outcome::NotRun, EINVAL, "not run: Invalid argument"},
        {"", {}, Outcome::NotRun, EINVAL, "not run: Invalid argument"},
    };
    for (const auto& c : cases) {
        const CommandResult result = run(c.program, c.arguments);
        EXPECT_EQ(result.outcome, c.outcome) << c.program;
        EXPECT_EQ(result.status, c.status) << c.program;
        EXPECT_EQ(result.describe(), c.described) << c.program;
        EXPECT_FALSE(result.succeeded()) << c.program;
    }
}

TEST(CommandRunnerTest, TheTimeLimitEndsTheCommandAndItsChildren)
{
    CommandLimits limits;
    limits.time = std::chrono::milliseconds(200);
    const auto start = std::chrono::steady_clock::now();
    // The shell's child keeps the pipe open: the limit must not wait for it.
    const CommandResult result = run("/bin/sh", {"-c", "echo started; /bin/sleep 30; echo never"}, limits);
    // The bound only shows that the run ended near the 200 ms limit rather than waiting out the 30
    // s sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(result.outcome, Outcome::TimedOut);
    // Output read before the deadline is kept in a timed-out result.
    EXPECT_EQ(result.output, "started\n");
    EXPECT_EQ(result.describe(), "timed out");
}

TEST(CommandRunnerTest, OutputIsCutAtTheBound)
{
    CommandLimits limits;
    limits.outputBytes = 100;
    // seq writes far more than 100 bytes, and the run still exits 0 because the runner keeps
    // reading and dropping the rest.
    const CommandResult result = run("/usr/bin/seq", {"1", "100000"}, limits);
    EXPECT_TRUE(result.succeeded()) << result.describe();  // the rest was read and dropped
    EXPECT_EQ(result.output.size(), 100u);
    EXPECT_EQ(result.output.substr(0, 6), "1\n2\n3\n");
    EXPECT_TRUE(result.truncated);
}

TEST(CommandRunnerTest, NoDescriptorOfThisProcessLeaksIntoTheCommand)
{
    const int leaky = ::open("/dev/null", O_RDONLY);  // no close-on-exec, as another thread might open it
    ASSERT_GE(leaky, 3);
    // ls lists its own descriptors, so the leaky one must not appear among them.
    const CommandResult result = run("/bin/ls", {"/proc/self/fd"});
    ::close(leaky);
    ASSERT_TRUE(result.succeeded()) << result.describe();
    // 0, 1, 2 and the directory ls reads.
    EXPECT_EQ(QDT::outputLines(result.output), (Lines{"0", "1", "2", "3"}));
}

TEST(CommandRunnerTest, ManyThreadsRunCommandsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<std::string> outputs(6);
    for (size_t i = 0; i < outputs.size(); ++i)
        threads.emplace_back([&, i] { outputs[i] = run("/bin/echo", {std::to_string(i)}).output; });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < outputs.size(); ++i)
        EXPECT_EQ(outputs[i], std::to_string(i) + "\n");
}

TEST(CommandRunnerTest, OutputFilters)
{
    const Lines lines = QDT::outputLines("a fc0 up\n\nb  fc1\tdown\nlast fc2");
    EXPECT_EQ(lines, (Lines{"a fc0 up", "", "b  fc1\tdown", "last fc2"}));
    EXPECT_EQ(QDT::outputLines(""), Lines{});
    EXPECT_EQ(QDT::linesContaining(lines, "fc"), (Lines{"a fc0 up", "b  fc1\tdown", "last fc2"}));
    // Leading, trailing and repeated blanks and tabs produce no empty fields.
    EXPECT_EQ(QDT::lineFields("  b  fc1\tdown "), (Lines{"b", "fc1", "down"}));
    EXPECT_EQ(QDT::lineFields(" \t"), Lines{});
    EXPECT_EQ(QDT::lastLines(lines, 2), (Lines{"b  fc1\tdown", "last fc2"}));
    EXPECT_EQ(QDT::lastLines(lines, 9), lines);
}

namespace {

// A consumer as a provider would write one: the last two link-down lines of
// the kernel log ("dmesg | grep 'link down' | tail -2 | awk '{print $2}'").
std::vector<std::string> lastLinksDown(QDT::CommandRunner& runner)
{
    const CommandResult result = runner.run("/bin/dmesg", {});
    std::vector<std::string> ports;
    if (!result.succeeded())
        return ports;
    // Read inside out: split the output into lines, keep those with "link down", take the last
    // two, then field 1 of each, the second blank-separated word.
    for (const std::string& line : QDT::lastLines(QDT::linesContaining(QDT::outputLines(result.output), "link down"), 2))
        ports.push_back(QDT::lineFields(line).at(1));
    return ports;
}

}  // namespace

TEST(ScriptedCommandRunnerTest, StandsInForTheRealRunner)
{
    QDT::testing::ScriptedCommandRunner runner;
    // An unscripted command comes back NotRun with ENOENT, so succeeded() is false and no ports
    // are returned.
    EXPECT_EQ(lastLinksDown(runner), Lines{});  // not scripted: as an absent program
    runner.script("/bin/dmesg", {Outcome::Exited, 0,
                                 "[1.0] fc0 link down\n[2.0] fc1 link up\n[3.0] fc1 link down\n[4.0] fc2 link down\n"});
    EXPECT_EQ(lastLinksDown(runner), (Lines{"fc1", "fc2"}));
    // Scripting the same line again replaces the answer; exit status 1 fails succeeded(), so no
    // ports come back.
    runner.script("/bin/dmesg", {Outcome::Exited, 1, ""});
    EXPECT_EQ(lastLinksDown(runner), Lines{});

    runner.script("/usr/sbin/ethtool -i eth0", {Outcome::Exited, 0, "driver: e1000e\nversion: 3.2\n"});
    CommandLimits limits;
    limits.outputBytes = 6;
    // The scripted runner applies the output bound itself: the answer is cut to its first 6 bytes
    // and marked truncated.
    const CommandResult cut = runner.run("/usr/sbin/ethtool", {"-i", "eth0"}, limits);
    EXPECT_EQ(cut.output, "driver");
    EXPECT_TRUE(cut.truncated);
    // calls() records every run, unscripted ones too, each as the program and its arguments joined
    // by single blanks.
    EXPECT_EQ(runner.calls(), (Lines{"/bin/dmesg", "/bin/dmesg", "/bin/dmesg", "/usr/sbin/ethtool -i eth0"}));
}

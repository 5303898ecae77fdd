// Finding a port's last kernel message in the kernel log, and reading the
// log once per worker run through the command runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturedLog.h"
#include "FCHBAKernelMessage.h"
#include "testing/RecordingCommandRunner.h"
#include "testing/ScriptedCommandRunner.h"

namespace {

// One row of the filter table: the adapter kind, the message code, a kernel log, and the text
// lastPortMessage must return for port 0000:03:00.0.
struct FilterCase {
    const char* name;
    bool qlogic;
    const char* code;
    const char* log;
    const char* expected;
};

// QLogicLastMatchWins skips the line of port 0000:04:00.0 and the later 505f line, and the leading
// blanks of the third line are dropped. QLogicFifthFieldOnly stops at the message's own colon.
// OthersBetweenTheCodes ends at the second "1305" in the line.
const FilterCase filterCases[] = {
    {"QLogicLastMatchWins", true, "8038",
     "[ 1.0] qla2xxx [0000:03:00.0]-8038:5: Loop down first\n"
     "[ 2.0] qla2xxx [0000:04:00.0]-8038:5: other port\n"
     "[ 3.0] qla2xxx [0000:03:00.0]-8038:5:   Loop down second\n"
     "[ 4.0] qla2xxx [0000:03:00.0]-505f:5: online\n",
     "Loop down second"},
    {"QLogicEitherCase", true, "505f", "[ 1.0] QLA2XXX [0000:03:00.0]-505f:5: Link up\n", "Link up"},
    {"QLogicFifthFieldOnly", true, "8038", "[ 1.0] qla2xxx [0000:03:00.0]-8038:5: Loop down: code 7\n", "Loop down"},
    {"QLogicNeedsTheCodeColon", true, "8038", "[ 1.0] qla2xxx [0000:03:00.0]-8038 no colon\n", ""},
    {"QLogicNeedsTheAddressBracket", true, "8038", "[ 1.0] qla2xxx 0000:03:00.0-8038:5: x\n", ""},
    {"OthersBetweenTheCodes", false, "1305",
     "[ 1.0] lpfc 0000:03:00.0: 0:1305 Link Down Event x2 received: more 1305 tail\n",
     "Link Down Event x2 received: more "},  // trailing blanks stay
    {"OthersLastMatchWins", false, "1303",
     "[ 1.0] lpfc 0000:03:00.0: 0:1303 Link Up first\n[ 2.0] lpfc 0000:03:00.0: 0:1303 Link Up last\n",
     "Link Up last"},
    {"OthersNoMatch", false, "1303", "[ 1.0] lpfc 0000:04:00.0: 0:1303 Link Up elsewhere\n", ""},
    {"EmptyLog", false, "0000", "", ""},
};

class KernelMessageFilter : public ::testing::TestWithParam<FilterCase> {};

// Every row is checked against the same port 0000:03:00.0, so only the row's kind, code and log
// decide the match.
TEST_P(KernelMessageFilter, FindsTheLastMatchingMessage)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(QDT::lastPortMessage(c.log, c.qlogic, c.code, "0000:03:00.0"), c.expected);
}

// Each row's name becomes its test name, so the names in the table must stay unique and usable as
// gtest names.
INSTANTIATE_TEST_SUITE_P(Cases, KernelMessageFilter, ::testing::ValuesIn(filterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(KernelMessage, IsBoundedTo1023Characters)
{
    // The message part is 5000 characters long, well past the 1023 the result is cut to.
    const std::string log = "[ 1.0] qla2xxx [0000:03:00.0]-8038:5: " + std::string(5000, 'x') + "\n";
    EXPECT_EQ(QDT::lastPortMessage(log, true, "8038", "0000:03:00.0").size(), 1023u);
}

TEST(KernelLog, RunsDmesgOnceAndSurvivesItsFailure)
{
    CapturedLog captured;
    QDT::testing::ScriptedCommandRunner runner;
    // A clean exit with output is the scripted answer. The second text() call must not run dmesg
    // again, so calls() stays at one.
    runner.script("/bin/dmesg", {QDT::CommandResult::Outcome::Exited, 0, "kernel text\n"});
    QDT::KernelLog log(captured.logger, runner);
    EXPECT_EQ(log.text(), "kernel text\n");
    EXPECT_EQ(log.text(), "kernel text\n");
    EXPECT_EQ(runner.calls().size(), 1u);

    // No answer is scripted for this runner, and the log is then expected to be "" on both calls,
    // with dmesg run only once.
    QDT::testing::ScriptedCommandRunner absent;
    QDT::KernelLog failing(captured.logger, absent);
    EXPECT_EQ(failing.text(), "");
    EXPECT_EQ(failing.text(), "");
    EXPECT_EQ(absent.calls().size(), 1u);
}

// The machine's own kernel log: the reader runs "/bin/dmesg" and keeps
// exactly what it printed.
TEST(KernelLog, ReadsTheRealKernelLog)
{
    CapturedLog captured;
    QDT::testing::RecordingCommandRunner runner;
    QDT::KernelLog log(captured.logger, runner);
    const std::string text = log.text();
    const std::vector<QDT::testing::RecordingCommandRunner::Run> runs = runner.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandLine, "/bin/dmesg");
    // On a host where the kernel log cannot be read, the test is skipped rather than failed. The
    // command line has already been checked by then.
    if (!runs[0].result.succeeded())
        GTEST_SKIP() << "the kernel log is not readable here: /bin/dmesg gave " << runs[0].result.describe();
    EXPECT_FALSE(runs[0].result.output.empty()) << "a running kernel has logged something";
    EXPECT_EQ(text, runs[0].result.output);
    // The filters run over it without a match for a port it has not.
    EXPECT_EQ(QDT::lastPortMessage(text, true, "8038", "ffff:ff:ff.f"), "");
    EXPECT_EQ(QDT::lastPortMessage(text, false, "1305", "ffff:ff:ff.f"), "");
}

}  // namespace

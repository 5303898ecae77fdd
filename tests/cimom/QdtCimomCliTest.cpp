// qdt-cimom run as a user runs it, against the test plug-ins: its output,
// its exit statuses, and its watch mode stopped by time or by a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn when a run is given no environment of its own.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One run of qdt-cimom, its standard output and error read through pipes;
// in this process's environment unless one is given.
class CimomProcess {
public:
    explicit CimomProcess(const std::vector<std::string>& args, std::vector<std::string> environment = {})
    {
        // If pipe fails, _pid stays -1 and started() reports false.
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output and error become the write ends of the pipes. Its copies of
        // the read ends are closed.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        // posix_spawn does not search PATH, so the first word must be the command's full path.
        std::vector<std::string> words{QDT_CIMOM_COMMAND};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers point into words and environment, which outlive the spawn call.
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        // An empty list means "inherit". A run cannot be given a truly empty environment.
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environment.empty() ? environ : envp.data()) !=
            0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write ends. Reads then see end of file once the child exits;
        // otherwise the pump would wait on them until the timeout.
        close(out[1]);
        close(err[1]);
        _fds[0] = out[0];
        _fds[1] = err[0];
    }
    ~CimomProcess()
    {
        // A child that finish never reaped is killed and waited for, so no process or zombie
        // outlives the test.
        if (_pid > 0 && _status == NotEnded) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        for (int fd : _fds)
            if (fd >= 0)
                close(fd);
    }

    bool started() const { return _pid > 0; }

    // Reads until standard output holds text, the output ends or the time is up.
    bool waitForOutput(const std::string& text, std::chrono::seconds timeout)
    {
        const auto end = Clock::now() + timeout;
        // Stops once the text is seen, the time is up, or standard output has closed.
        while (out.find(text) == std::string::npos && Clock::now() < end && _fds[0] >= 0)
            _pump(end);
        return out.find(text) != std::string::npos;
    }

    void signal(int number) { kill(_pid, number); }

    // The exit status after reading everything (-1 when it had to be killed or died of a signal).
    int finish(std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        // Reads both streams until both close or time runs out. A child still holding them open is
        // killed, and its status then counts as -1.
        const auto end = Clock::now() + timeout;
        while ((_fds[0] >= 0 || _fds[1] >= 0) && Clock::now() < end)
            _pump(end);
        if (_fds[0] >= 0 || _fds[1] >= 0)
            kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        // Exit codes 0 to 255 come back as they are. Death by a signal, SIGKILL included, gives
        // -1.
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _status;
    }

    std::string out, err;

private:
    // -2 lies outside every value finish can store, so it means "not yet reaped".
    static constexpr int NotEnded = -2;

    void _pump(Clock::time_point end)
    {
        // A closed stream holds fd -1, which poll skips, leaving its revents zero.
        pollfd polled[2] = {{_fds[0], POLLIN, 0}, {_fds[1], POLLIN, 0}};
        // The milliseconds left, clamped at zero. Past the deadline, poll returns at once and the
        // callers' time check ends their loops.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (poll(polled, 2, static_cast<int>(std::max<long long>(left, 0))) <= 0)
            return;
        std::string* sinks[2] = {&out, &err};
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR are read too, so the final read can return 0 and close the
            // stream.
            if (polled[i].fd < 0 || !(polled[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t got = read(_fds[i], buffer, sizeof buffer);
            // A read of 0 or an error closes the stream and marks it -1. The loops in
            // waitForOutput and finish stop on that.
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(_fds[i]);
                _fds[i] = -1;
            }
        }
    }

    pid_t _pid = -1;
    int _fds[2] = {-1, -1};
    int _status = NotEnded;
};

std::vector<std::string> withPlugins(std::vector<std::string> args)
{
    // The plug-in option goes first. Cases that test a missing plug-in directory build their
    // arguments without this helper.
    args.insert(args.begin(), {"--plugins", QDT_TEST_PLUGINS});
    return args;
}

const std::string Disk1 = "root/qkz:QDT_TestDisk.Id=\"disk-1\"";

TEST(QdtCimom, RunsOneOperation)
{
    // Status 0 means success, 1 a request that failed, and 2 a bad command line or setup, going by
    // the rows. The outputs are substrings, and an empty one always matches.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    } cases[] = {
        {"instances as MOF", withPlugins({"ei", "root/qkz:QDT_TestDisk"}), 0,
         "// root/qkz:QDT_TestDisk.Id=\"disk-1\"\ninstance of QDT_TestDisk\n{\n    Id = \"disk-1\";\n", ""},
        {"instance names", withPlugins({"ein", "root/qkz:QDT_TestElement"}), 0, "root/qkz:QDT_TestFan.Id=\"fan-3\"\n",
         ""},
        {"get", withPlugins({"gi", "root/qkz:QDT_TestDisk.Id=\"disk-2\""}), 0, "    Id = \"disk-2\";\n", ""},
        {"associator names", withPlugins({"an", Disk1, "-arc", "QDT_TestFan", "-ar", "Dependent"}), 0,
         "root/qkz:QDT_TestFan.Id=\"fan-1\"\n", ""},
        {"references", withPlugins({"r", Disk1, "-arc", "QDT_TestDiskFan"}), 0,
         "    Dependent = \"root/qkz:QDT_TestDisk.Id=\\\"disk-1\\\"\";\n", ""},
        {"method", withPlugins({"cm", Disk1, "Echo", "Text=hello world"}), 0,
         "Echo returned \"hello world\"\n    Length = 11;\n", ""},
        {"modify", withPlugins({"mi", Disk1, "Label=42"}), 0, "modified root/qkz:QDT_TestDisk.Id=\"disk-1\"\n", ""},
        {"modify without a value", withPlugins({"mi", Disk1, "Label"}), 2, "", "\"Label\" is not name=value"},
        {"modify with the property's type", withPlugins({"mi", Disk1, "Spares=uint32:5", "Label=string:7"}), 0,
         "modified root/qkz:QDT_TestDisk.Id=\"disk-1\"\n", ""},
        {"modify with another type", withPlugins({"mi", Disk1, "Spares=uint16:5"}), 2, "",
         "property Spares is uint32, not uint16"},
        {"modify with a type not taken", withPlugins({"mi", Disk1, "Spares=uint128:5"}), 2, "",
         "\"uint128\" is not a type this command takes; the types are: uint8 uint16 uint32 uint64 sint8 sint16 "
         "sint32 sint64 boolean string datetime"},
        {"modify an instance not served", withPlugins({"mi", "root/qkz:QDT_TestDisk.Id=\"disk-9\"", "Label=x"}), 1,
         "", "CMPI_RC_ERR_NOT_FOUND"},
        {"operation and path in one argument", withPlugins({"ei root/qkz:QDT_TestFan"}), 0, "instance of QDT_TestFan",
         ""},
        {"class nobody serves", withPlugins({"ei", "root/qkz:QDT_ExecutiveStatus"}), 1, "",
         "CMPI_RC_ERR_INVALID_CLASS: no provider for class QDT_ExecutiveStatus in namespace root/qkz\n"},
        {"namespace nothing is registered in", withPlugins({"ein", "root/cimv2:QDT_TestDisk"}), 1, "",
         "CMPI_RC_ERR_INVALID_NAMESPACE: no namespace root/cimv2 in this CIMOM\n"},
        {"failing provider", withPlugins({"ei", "root/qkz:QDT_TestBroken"}), 1, "",
         "CMPI_RC_ERR_FAILED: broken on purpose\n"},
        {"some providers fail", withPlugins({"ei", "root/qkz:CIM_ManagedElement"}), 1, "instance of QDT_TestFan",
         "provider TestMissing (libQDTCimomTestA.so) failed for class QDT_TestMissing"},
        {"no operation", withPlugins({}), 2, "", "no operation given"},
        {"unknown operation", withPlugins({"xx"}), 2, "", "unknown operation \"xx\""},
        {"malformed path", withPlugins({"gi", "root/qkz:QDT_TestDisk.Id=\"disk-2"}), 2, "",
         "unterminated string in key Id"},
        {"unknown option", withPlugins({"an", Disk1, "-zz", "x"}), 2, "", "unknown option -zz"},
        {"typed method arguments",
         withPlugins({"cm", Disk1, "TypesOf", "A=uint8:1", "B=uint16:2", "C=uint32:3", "D=uint64:4", "E=sint8:-5",
                      "F=sint16:6", "G=SINT32:-7", "H=sint64:8", "I=boolean:true", "J=string:5",
                      "K=datetime:20260101120000.000000+000", "L=5", "M=root/qkz:QDT_TestDisk"}),
         0,
         "TypesOf returned 13\n    A = \"uint8\";\n    B = \"uint16\";\n    C = \"uint32\";\n    D = \"uint64\";\n"
         "    E = \"sint8\";\n    F = \"sint16\";\n    G = \"sint32\";\n    H = \"sint64\";\n    I = \"boolean\";\n"
         "    J = \"string\";\n    K = \"datetime\";\n    L = \"uint64\";\n    M = \"string\";\n",
         ""},
        {"argument of a type not taken", withPlugins({"cm", Disk1, "Echo", "Text=uint128:101"}), 2, "",
         "\"uint128\" is not a type this command takes; the types are: uint8 uint16"},
        {"argument of a numbered type not taken", withPlugins({"cm", Disk1, "Echo", "Text=Real32:1"}), 2, "",
         "\"Real32\" is not a type this command takes"},
        {"text with a colon", withPlugins({"cm", Disk1, "Echo", "Text=Note: 5"}), 0, "Echo returned \"Note: 5\"", ""},
        {"text after a word that names no numbered type", withPlugins({"cm", Disk1, "Echo", "Text=Ref: 5"}), 0,
         "Echo returned \"Ref: 5\"", ""},
        {"modify with text after a word that names no numbered type",
         withPlugins({"mi", Disk1, "Label=Reference: PO-7"}), 0, "modified root/qkz:QDT_TestDisk.Id=\"disk-1\"\n", ""},
        {"typed argument out of range", withPlugins({"cm", Disk1, "TypesOf", "A=uint16:65536"}), 2, "",
         "\"65536\" is out of range for uint16"},
        {"negative unsigned argument", withPlugins({"cm", Disk1, "TypesOf", "A=uint8:-1"}), 2, "",
         "\"-1\" is out of range for uint8"},
        {"typed argument not of its type", withPlugins({"cm", Disk1, "TypesOf", "A=boolean:yes"}), 2, "",
         "\"yes\" is not true or false"},
        {"malformed date-time argument", withPlugins({"cm", Disk1, "TypesOf", "A=datetime:tomorrow"}), 2, "",
         "tomorrow"},
        {"help names the argument types", withPlugins({"--help"}), 0,
         "name=type:value with a CIM type:\n    uint8 uint16 uint32 uint64 sint8 sint16 sint32 sint64 boolean string "
         "datetime\n",
         ""},
        {"argument without value", withPlugins({"cm", Disk1, "Echo", "Text"}), 2, "", "\"Text\" is not name=value"},
        {"bad watch time", withPlugins({"watch", "soon"}), 2, "", "watch takes a number of seconds"},
        {"run before the operation", withPlugins({"--run", "0.2", "gi", "root/qkz:QDT_TestDisk.Id=\"disk-2\""}), 0,
         "    Id = \"disk-2\";\n", ""},
        {"bad run time", withPlugins({"--run", "-1", "ei", "root/qkz:QDT_TestDisk"}), 2, "",
         "--run needs a number of seconds"},
        {"no plug-in directory", {"ei", "root/qkz:QDT_TestDisk"}, 2, "", "the plug-in directory is missing"},
        {"missing plug-in directory", {"--plugins", "/nonexistent/qdt", "ei", "root/qkz:QDT_TestDisk"}, 2, "",
         "plug-in directory /nonexistent/qdt does not exist"},
    };
    // Each row runs in a process of its own, so one case's output cannot leak into the next.
    for (const auto& c : cases) {
        CimomProcess cimom(c.args);
        ASSERT_TRUE(cimom.started()) << c.what;
        // On a mismatch, both streams are printed to help find the cause.
        EXPECT_EQ(cimom.finish(), c.status) << c.what << "\n" << cimom.out << cimom.err;
        EXPECT_NE(cimom.out.find(c.out), std::string::npos) << c.what << "\n" << cimom.out;
        EXPECT_NE(cimom.err.find(c.err), std::string::npos) << c.what << "\n" << cimom.err;
    }
}

// "Identify" of the array classes takes a uint32 Duration: an untyped number
// goes as 64 bits and is not served (17); typed, the drive blinks (0).
TEST(QdtCimom, TypedArgumentsReachAMethodOfTheSimulatedArray)
{
    CimomProcess disks({"--plugins", QDT_ORBAL_FIXTURE_PLUGINS, "ein", "root/qkz:QDT_OLDiskDrive"});
    ASSERT_EQ(disks.finish(), 0) << disks.err;
    // The location library prints its missing BMC on standard output, before the paths.
    const size_t first = disks.out.find("root/qkz:QDT_OLDiskDrive.");
    ASSERT_NE(first, std::string::npos) << disks.out;
    // The first path line, up to its newline, names the disk used below.
    const std::string disk = disks.out.substr(first, disks.out.find('\n', first) - first);

    const struct {
        const char* duration;
        const char* out;
    } cases[] = {
        {"Duration=uint32:3", "Identify returned 0\n"},
        {"Duration=3", "Identify returned 17\n"},
    };
    for (const auto& c : cases) {
        // The command exits 0 either way. Only the printed return value tells typed and untyped
        // apart.
        CimomProcess identify({"--plugins", QDT_ORBAL_FIXTURE_PLUGINS, "cm", disk, "Identify", c.duration});
        EXPECT_EQ(identify.finish(), 0) << c.duration << "\n" << identify.err;
        EXPECT_NE(identify.out.find(c.out), std::string::npos) << c.duration << "\n" << identify.out;
    }
}

#ifdef __SANITIZE_ADDRESS__
// Run by hand, with nothing in its environment, the sanitized program has the
// option that keeps the leak checker's tracer from crashing at exit on the
// plug-ins' thread-local blocks: it answers with its request's status.
TEST(QdtCimom, TheSanitizedProgramCarriesItsRuntimeOptions)
{
    // The environment holds only this variable. The sanitizer then prints its option values on
    // standard error.
    CimomProcess help({"--help"}, {"ASAN_OPTIONS=help=1"});
    EXPECT_EQ(help.finish(), 0) << help.err;
    EXPECT_NE(help.err.find("Intercept __tls_get_addr. (Current Value: false)"), std::string::npos) << help.err;
}
#endif

TEST(QdtCimom, WatchPrintsIndicationsForTheTimeGiven)
{
    // Watches for half a second, then stops on its own.
    CimomProcess cimom(withPlugins({"watch", "0.5"}));
    EXPECT_EQ(cimom.finish(), 0) << cimom.err;
    EXPECT_NE(cimom.out.find("// indication for root/qkz\n// root/qkz:QDT_TestAlert\ninstance of QDT_TestAlert\n"),
              std::string::npos)
        << cimom.out;
    EXPECT_NE(cimom.out.find("    AlertType = \"heartbeat\";\n"), std::string::npos) << cimom.out;
    // A timed stop is reported on standard error.
    EXPECT_NE(cimom.err.find("qdt-cimom: stopped after "), std::string::npos) << cimom.err;
}

TEST(QdtCimom, WatchEndsCleanlyOnSigterm)
{
    // No time given, so only a signal stops the watch.
    CimomProcess cimom(withPlugins({"watch"}));
    // Waits for the first heartbeat, so the signal arrives while indications are flowing.
    ASSERT_TRUE(cimom.waitForOutput("AlertType = \"heartbeat\"", std::chrono::seconds(30))) << cimom.err;
    cimom.signal(SIGTERM);
    // finish gives -1 for death by a signal. Exit status 0 shows the program caught SIGTERM and
    // ended through its own exit path.
    EXPECT_EQ(cimom.finish(), 0) << cimom.err;
}

}  // namespace

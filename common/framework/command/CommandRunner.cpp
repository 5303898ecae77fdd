/*
 * Runs one external program by absolute path with posix_spawn and collects its standard output
 * through a pipe. run prepares the pipe, the child's signal state, process group, standard
 * descriptors and fixed environment, and then spawns. It reads the pipe until end of file and
 * reaps the child, both against one deadline; when either misses it, the whole process group is
 * killed and reaped. The outcome is classed as exited, signalled, timed out or not run, and plain
 * string helpers split and filter the captured text.
 */
#include "CommandRunner.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace QDT {

namespace {

using Clock = std::chrono::steady_clock;

// status holds an errno value here, which describe() prints through strerror.
CommandResult notRun(int error)
{
    CommandResult result;
    result.outcome = CommandResult::Outcome::NotRun;
    result.status = error;
    return result;
}

// Owns a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    void reset()
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = -1;
    }

private:
    int _fd;
};

// Spawn attributes and file actions, destroyed on every path.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Milliseconds left as poll's timeout, clamped to 0 through one hour; once the deadline has passed
// this is 0, so poll returns at once with no event.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60 * 60 * 1000));
}

// Reads the pipe until end of file or the deadline; false at the deadline.
bool readOutput(int fd, Clock::time_point deadline, size_t bound, CommandResult& result)
{
    char buffer[4096];
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, remainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready < 0;  // an unusable pipe: wait for the command itself
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // A read of 0 is end of file: every holder of the write end, the command's children
        // included, has closed it.
        if (count <= 0)
            return true;
        // Room left under the bound; the min keeps it from underflowing. With bound 100, 98 bytes
        // kept and 10 read, 2 are kept and truncated is set; later reads keep 0 but still drain
        // the pipe, so the command is not left blocked on a full pipe.
        const size_t room = bound - std::min(bound, result.output.size());
        const size_t kept = std::min(room, static_cast<size_t>(count));
        result.output.append(buffer, kept);
        result.truncated = result.truncated || kept < static_cast<size_t>(count);
    }
}

// Waits for the child until the deadline; false when it is still running.
bool waitUntil(pid_t pid, Clock::time_point deadline, int& status)
{
    // Polls with WNOHANG, sleeping 1, 2, 4, 8 and 16 ms and then 20 ms between tries, so a quick
    // command is reaped soon and a slow one costs few wakeups.
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace

std::string CommandResult::describe() const
{
    switch (outcome) {
    case Outcome::Exited: return "exit status " + std::to_string(status);
    case Outcome::Signalled: return "signal " + std::to_string(status);
    case Outcome::TimedOut: return "timed out";
    case Outcome::NotRun: return std::string("not run: ") + std::strerror(status);
    }
    return "unknown";
}

CommandRunner& CommandRunner::system()
{
    // A function-local static is built once, on the first call, even when several threads call at
    // once; every caller shares this runner.
    static SpawnCommandRunner runner;
    return runner;
}

CommandResult SpawnCommandRunner::run(const std::string& program, const std::vector<std::string>& arguments,
                                      const CommandLimits& limits)
{
    // Only an absolute path is spawned: an empty or relative name, such as the tests' "echo", is
    // refused with EINVAL before any descriptor is made.
    if (program.empty() || program.front() != '/')
        return notRun(EINVAL);

    int ends[2];
    // Close-on-exec on both ends keeps the read end out of the child; the dup2 below gives the
    // child a standard output that survives exec.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return notRun(errno);
    Descriptor readEnd(ends[0]), writeEnd(ends[1]);

    SpawnSetup setup;
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&setup.attributes, &signals);
    sigfillset(&signals);  // what this process ignores (SIGPIPE, say) is not the command's business
    posix_spawnattr_setsigdefault(&setup.attributes, &signals);
    posix_spawnattr_setpgroup(&setup.attributes, 0);  // its own group, so a timeout ends its children too
    posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    // In the child, descriptors 0 and 2 open /dev/null and 1 becomes the pipe's write end before
    // the program starts.
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), 1);
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
    // Descriptors other threads opened without close-on-exec must not leak into the command.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    static const char* const environment[] = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C", nullptr};

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                                      const_cast<char* const*>(environment));
    if (spawned != 0)
        return notRun(spawned);
    // The parent's copy of the write end must close now; otherwise the read below would never see
    // end of file and every run would time out.
    writeEnd.reset();

    const Clock::time_point deadline = Clock::now() + limits.time;
    CommandResult result;
    int status = 0;
    // One deadline covers both steps, so waitUntil only gets the time reading left over; the &&
    // skips the wait when reading already hit the deadline.
    bool ended = readOutput(readEnd.get(), deadline, limits.outputBytes, result) && waitUntil(pid, deadline, status);
    if (!ended) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.outcome = CommandResult::Outcome::TimedOut;
        result.status = SIGKILL;
        return result;
    }
    if (WIFEXITED(status)) {
        result.outcome = CommandResult::Outcome::Exited;
        result.status = WEXITSTATUS(status);
    } else {
        result.outcome = CommandResult::Outcome::Signalled;
        result.status = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

std::vector<std::string> outputLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at each newline; a final newline adds no empty line, but empty lines inside are kept:
    // "a\n\nb\n" gives "a", "", "b", and "" gives none.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> linesContaining(const std::vector<std::string>& lines, const std::string& needle)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(needle) != std::string::npos)
            found.push_back(line);
    return found;
}

std::vector<std::string> lineFields(const std::string& line)
{
    std::vector<std::string> fields;
    // Each field runs from a non-blank to the next blank or tab, or to the end, so runs of blanks
    // and blanks at either end make no empty fields.
    size_t start = line.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const size_t end = line.find_first_of(" \t", start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    }
    return fields;
}

std::vector<std::string> lastLines(const std::vector<std::string>& lines, size_t count)
{
    // All but the last count lines are skipped, or none when there are fewer: 4 lines with count 2
    // skip 2, with count 9 skip 0.
    const size_t skipped = lines.size() > count ? lines.size() - count : 0;
    return std::vector<std::string>(lines.begin() + static_cast<long>(skipped), lines.end());
}

}  // namespace QDT

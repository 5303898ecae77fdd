/*
 * Supplies the two ways the Ethernet readers reach the host: a single live object that hands every
 * interface the installed runner and searches the lease root on each address query, and a snapshot
 * that caches for one pass. In the snapshot, runnerFor gives each interface name its own
 * InterfaceView, and every view sends its commands through _run, which runs each command line once
 * and keeps the result. For the three host-wide commands that _tableOf recognises, a view instead
 * returns its interface's answer from a Table filled from that cached result. Lease files are
 * searched at most once per snapshot, on the first non-empty address query.
 */
#include "HostReads.h"

#include "AddressOrigin.h"
#include "CommandOutput.h"
#include "EthernetCommands.h"
#include "EthernetHost.h"

namespace {

class LiveReads : public EthernetHostReads {
public:
    // The interface name is ignored, so every reader gets the same installed runner.
    QDT::CommandRunner& runnerFor(const std::string&) override { return EthernetHost::commandRunner(); }
    EthPortAddressOriginEnum addressOrigin(const std::vector<ipv4alias_t>& addresses) override
    {
        // Passes the lease root to findAddressOrigin at each call and keeps nothing between calls,
        // unlike the snapshot's addressOrigin.
        return findAddressOrigin(addresses, EthernetHost::leaseRoot());
    }
};

std::string baseName(const std::string& path)
{
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole string is kept:
    // "/sbin/route" gives "route", and "route" stays "route".
    return path.substr(path.rfind('/') + 1);
}

// The command line as the key of its result: program and arguments kept
// apart, so no two commands share one.
std::string commandKey(const std::string& program, const std::vector<std::string>& arguments, size_t outputBytes)
{
    // The output limit leads the key, so one command run under two byte limits is cached twice;
    // for example "route" with {"-n"} and 4096 bytes keys as 4096, NUL, route, NUL, -n.
    std::string key = std::to_string(outputBytes) + '\0' + program;
    for (const std::string& argument : arguments)
        key += '\0' + argument;
    return key;
}

}  // namespace

EthernetHostReads& EthernetHostReads::live()
{
    // A function-local static, so there is one LiveReads for the process, built on first use and
    // shared by every caller.
    static LiveReads reads;
    return reads;
}

// The lines of one host-wide command's output, indexed by the interface they
// concern, as its reader selects them:
//  - routes: the lines whose interface column (the eighth) is the name;
//  - kernel log: the last line where the name stands as a whole word and the
//    last such line that speaks of the link (all the reader keeps);
//  - interface list: the blocks of the name's alias interfaces (eth0:1).
// A name the index cannot answer for (one the word rule would cut, an alias
// name) gets the whole output.
class EthernetHostSnapshot::Table {
public:
    enum class Kind { Routes, KernelLog, InterfaceList };

    explicit Table(Kind kind) : _kind(kind) {}

    bool filled() const { return _filled; }

    // InterfaceView calls this only while filled() is false. The whole result is kept so that
    // names the index cannot answer for get the output unchanged.
    void fill(const QDT::CommandResult& whole)
    {
        _whole = whole;
        _filled = true;
        _lines = QDT::outputLines(whole.output);
        switch (_kind) {
        case Kind::Routes: _indexRoutes(); break;
        case Kind::KernelLog: _indexKernelLog(); break;
        case Kind::InterfaceList: _indexInterfaceList(); break;
        }
    }

    // Copies outcome, status and truncation from the whole result and joins the indexed lines in
    // output order, each ending in a newline. An answerable name with no indexed lines gets those
    // flags with empty output.
    QDT::CommandResult forInterface(const std::string& name) const
    {
        if (!_answersFor(name))
            return _whole;
        QDT::CommandResult view;
        view.outcome = _whole.outcome;
        view.status = _whole.status;
        view.truncated = _whole.truncated;
        const auto lines = _linesOf.find(name);
        if (lines != _linesOf.end())
            for (const size_t index : lines->second)
                view.output += _lines[index] + "\n";
        return view;
    }

private:
    bool _answersFor(const std::string& name) const
    {
        if (name.empty())
            return false;
        switch (_kind) {
        case Kind::Routes:
            return true;
        // Kernel-log words are maximal runs of interface-name characters, so a name holding any
        // other character could never equal one word; such a name gets the whole log.
        case Kind::KernelLog:
            // A name that is one whole word wherever it stands.
            for (size_t at = 0; at < name.size(); ++at)
                if (!isInterfaceNameCharacter(name, at))
                    return false;
            return true;
        case Kind::InterfaceList:
            // Only base names have alias blocks indexed, so an alias name such as eth0:1 gets the
            // whole list.
            return name.find(':') == std::string::npos;
        }
        return false;
    }

    void _indexRoutes()
    {
        for (size_t index = 0; index < _lines.size(); ++index) {
            const std::vector<std::string> fields = tokenize(_lines[index], " \t");
            // Shorter lines are never indexed, and whatever the eighth field holds becomes a key.
            if (fields.size() >= 8)
                _linesOf[fields[7]].push_back(index);
        }
    }

    void _indexKernelLog()
    {
        std::map<std::string, size_t> last, lastLink;
        for (size_t index = 0; index < _lines.size(); ++index) {
            const std::string& line = _lines[index];
            const bool link = line.find("Link") != std::string::npos;
            // Each maximal run of interface-name characters counts as one word; a word seen twice
            // in one line still records that line once.
            for (size_t at = 0; at < line.size();) {
                if (!isInterfaceNameCharacter(line, at)) {
                    ++at;
                    continue;
                }
                size_t end = at;
                while (end < line.size() && isInterfaceNameCharacter(line, end))
                    ++end;
                const std::string word = line.substr(at, end - at);
                last[word] = index;
                if (link)
                    lastLink[word] = index;
                at = end;
            }
        }
        for (const auto& word : last) {
            std::vector<size_t>& lines = _linesOf[word.first];
            const auto link = lastLink.find(word.first);
            if (link != lastLink.end() && link->second != word.second)
                lines.push_back(link->second);
            lines.push_back(word.second);
        }
    }

    void _indexInterfaceList()
    {
        // A block opens with a line that starts in the first column: "eth0:1: flags=..."
        // or "eth0:1    Link encap:..."; its label is that line's first word.
        const std::vector<size_t>* none = nullptr;
        std::vector<size_t>* block = nullptr;
        for (size_t index = 0; index < _lines.size(); ++index) {
            const std::string& line = _lines[index];
            // Indented and empty lines never open a block. They join the block before them, or no
            // block when that one is not an alias.
            if (!line.empty() && line[0] != ' ' && line[0] != '\t') {
                std::string label = line.substr(0, line.find_first_of(" \t"));
                if (!label.empty() && label.back() == ':')
                    label.pop_back();
                const size_t colon = label.find(':');
                // Only labels with text after their colon are aliases: "eth0:1:" becomes "eth0:1"
                // and indexes under eth0, while "eth0:" trims to "eth0" and sets block to null, so
                // lines are not recorded until the next alias opener.
                block = colon != std::string::npos && colon + 1 < label.size()
                            ? &_linesOf[label.substr(0, colon)]
                            : nullptr;
            }
            if (block != none)
                block->push_back(index);
        }
    }

    Kind _kind;
    bool _filled = false;
    QDT::CommandResult _whole;
    std::vector<std::string> _lines;
    // Keyed by interface name; each vector holds ascending indices into _lines.
    std::map<std::string, std::vector<size_t>> _linesOf;
};

// The runner a snapshot gives the readers of one interface.
class EthernetHostSnapshot::InterfaceView : public QDT::CommandRunner {
public:
    InterfaceView(EthernetHostSnapshot& snapshot, const std::string& name) : _snapshot(snapshot), _name(name) {}

    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        // Commands that print no host-wide table are passed on whole, still through the pass's
        // cache.
        Table* table = _snapshot._tableOf(program, arguments);
        if (table == nullptr)
            return _snapshot._run(program, arguments, limits);
        if (!table->filled())
            table->fill(_snapshot._run(program, arguments, limits));
        return table->forInterface(_name);
    }

private:
    EthernetHostSnapshot& _snapshot;
    std::string _name;
};

EthernetHostSnapshot::EthernetHostSnapshot(QDT::CommandRunner& runner, const std::string& leaseRoot)
    : _runner(runner), _leaseRoot(leaseRoot)
{
}

EthernetHostSnapshot::EthernetHostSnapshot()
    : EthernetHostSnapshot(EthernetHost::commandRunner(), EthernetHost::leaseRoot())
{
}

EthernetHostSnapshot::~EthernetHostSnapshot() = default;

QDT::CommandRunner& EthernetHostSnapshot::runnerFor(const std::string& interfaceName)
{
    // operator[] makes an empty slot for a new name. The view is built once and, held by
    // unique_ptr in the map, keeps its address, so the returned reference lasts as long as the
    // snapshot.
    std::unique_ptr<InterfaceView>& view = _views[interfaceName];
    if (!view)
        view = std::make_unique<InterfaceView>(*this, interfaceName);
    return *view;
}

EthPortAddressOriginEnum EthernetHostSnapshot::addressOrigin(const std::vector<ipv4alias_t>& addresses)
{
    // An empty list answers unknown without touching the lease files.
    if (addresses.empty())
        return ethAddressOriginUnknown;
    if (!_leasesSearched) {
        // The search runs once, whether it succeeds or fails. An unreadable lease root makes every
        // later non-empty query unknown.
        _leasesReadable = findLeasedAddresses(_leaseRoot, _leased);
        _leasesSearched = true;
    }
    return _leasesReadable ? addressOriginAmong(addresses, _leased) : ethAddressOriginUnknown;
}

QDT::CommandResult EthernetHostSnapshot::_run(const std::string& program, const std::vector<std::string>& arguments,
                                              const QDT::CommandLimits& limits)
{
    const std::string key = commandKey(program, arguments, limits.outputBytes);
    const auto known = _results.find(key);
    // Failed results are cached too, so a command that failed once in the pass is not run again.
    if (known != _results.end())
        return known->second;
    return _results[key] = _runner.run(program, arguments, limits);
}

EthernetHostSnapshot::Table* EthernetHostSnapshot::_tableOf(const std::string& program,
                                                            const std::vector<std::string>& arguments)
{
    Table::Kind kind;
    const std::string name = baseName(program);
    // route and ifconfig match by base name, dmesg only by its exact path. Any other argument
    // list, such as "route -n -A inet", is run as a plain command.
    if (name == "route" && arguments == std::vector<std::string>{"-n"})
        kind = Table::Kind::Routes;
    else if (program == EthernetCommands::DmesgPath && arguments.empty())
        kind = Table::Kind::KernelLog;
    else if (name == "ifconfig" && arguments.empty())
        kind = Table::Kind::InterfaceList;
    else
        return nullptr;
    // Tables are keyed by the program string as passed, so two spellings of one program's path get
    // two tables.
    std::unique_ptr<Table>& table = _tables[program];
    if (!table)
        table = std::make_unique<Table>(kind);
    return table.get();
}

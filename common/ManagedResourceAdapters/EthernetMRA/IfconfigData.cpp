/*
 * Fills an ifconfigData from ifconfig output in either the older layout ("Link encap", labels such
 * as "addr:") or the current one ("flags=", keyword-value pairs). refresh runs ifconfig for the
 * one interface and feeds each line to _readLine, which carries the label of the last block opener
 * so that each address is tagged with it. It then calls refreshIPv4Aliases, which reads the full
 * listing and appends the first IPv4 address of each alias block of this name. Counter lines are
 * read all-or-nothing by readAll, and one that fails makes refresh return 1.
 */
#include "IfconfigData.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "CommandOutput.h"
#include "EthernetCommands.h"

namespace {

using Words = std::vector<std::string>;

Words wordsOf(const std::string& line)
{
    return tokenize(line, " \t");
}

// Current layout: the word after a keyword ("netmask 255.0.0.0").
std::string wordAfter(const Words& words, const std::string& keyword)
{
    const auto at = std::find(words.begin(), words.end(), keyword);
    // Empty when the keyword is missing or is the last word: after "mtu" in "mtu 1500" it gives
    // "1500".
    return at != words.end() && at + 1 != words.end() ? *(at + 1) : std::string();
}

// Older layout: the rest of the first word that starts with a label ("Mask:255.0.0.0").
std::string labelled(const Words& words, const std::string& label)
{
    for (const std::string& word : words)
        if (word.compare(0, label.size(), label) == 0)
            return word.substr(label.size());
    return std::string();
}

// The number that follows text in line ("RX bytes:123"); empty when absent.
std::string textAfter(const std::string& line, const std::string& text)
{
    const size_t at = line.find(text);
    // Returns the whole rest of the line, not just the number: "RX bytes:" in "RX bytes:123 (123.0
    // B)" gives "123 (123.0 B)".
    return at == std::string::npos ? std::string() : line.substr(at + text.size());
}

// A line that opens an interface's block: "eth0      Link encap:..." or "eth0: flags=...".
bool opensInterface(const std::string& line)
{
    // Uses the same rule as the snapshot's interface-list index for block openers, so both see the
    // same blocks.
    return !line.empty() && line[0] != ' ' && line[0] != '\t';
}

// "eth0:1: flags=..." -> "eth0:1"; "eth0:1    Link encap:..." -> "eth0:1".
std::string interfaceLabel(const std::string& line)
{
    std::string label = line.substr(0, line.find_first_of(" \t"));
    // Drops one trailing colon, which the current layout puts after the name.
    if (!label.empty() && label.back() == ':')
        label.pop_back();
    return label;
}

// eth0:1 of eth0; eth0 itself and eth0.100 are not aliases.
bool isAliasOf(const std::string& label, const std::string& name)
{
    // Needs at least one character after the colon: for eth0, "eth0:1" passes, "eth0:" is too
    // short, and "eth00:1" fails the colon test.
    return label.size() > name.size() + 1 && label.compare(0, name.size(), name) == 0 && label[name.size()] == ':';
}

// "0x20<link>" -> "Link", as the older layout prints the scope.
std::string scopeText(const std::string& scopeid)
{
    const size_t open = scopeid.find('<');
    // Searching for '>' from npos finds nothing, so a missing '<' also yields an empty result.
    const size_t close = scopeid.find('>', open);
    if (open == std::string::npos || close == std::string::npos)
        return std::string();
    std::string scope = scopeid.substr(open + 1, close - open - 1);
    if (!scope.empty())
        scope[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(scope[0])));
    return scope;
}

bool readIPv4(const Words& words, ipv4addr_t& address)
{
    if (words.size() < 2 || words[0] != "inet")
        return false;
    // The older layout glues "addr:" to the address and labels broadcast and mask. The current one
    // gives the bare address followed by keyword-value pairs.
    if (words[1].compare(0, 5, "addr:") == 0) {
        address.address = words[1].substr(5);
        address.broadcast = labelled(words, "Bcast:");
        address.netmask = labelled(words, "Mask:");
    } else {
        address.address = words[1];
        address.netmask = wordAfter(words, "netmask");
        address.broadcast = wordAfter(words, "broadcast");
    }
    return true;
}

bool readIPv6(const Words& words, ipv6addr_t& address)
{
    if (words.size() < 2 || words[0] != "inet6")
        return false;
    if (words[1] == "addr:") {
        // "inet6 addr: fe80::1/64 Scope:Link"
        const std::string withPrefix = words.size() > 2 ? words[2] : std::string();
        const size_t slash = withPrefix.rfind('/');
        // Without a slash, rfind gives npos, so the whole word becomes the address and the prefix
        // length keeps its earlier value.
        address.address = withPrefix.substr(0, slash);
        if (slash != std::string::npos)
            parseUnsigned(withPrefix, address.prefixLength, slash + 1);
        // The scope is the text after the last colon of the fourth word, so "Scope:Link" gives
        // "Link". A missing fourth word leaves the scope empty.
        address.scope = words.size() > 3 ? words[3].substr(words[3].rfind(':') + 1) : std::string();
    } else {
        // "inet6 fe80::1  prefixlen 64  scopeid 0x20<link>"
        address.address = words[1];
        parseUnsigned(wordAfter(words, "prefixlen"), address.prefixLength);
        address.scope = scopeText(wordAfter(words, "scopeid"));
    }
    return true;
}

// Reads every number or none: a counter line that does not hold all of them
// is not the layout this reader knows.
struct Counter {
    std::string text;
    uint64_t* member;
};
bool readAll(std::initializer_list<Counter> counters)
{
    // Parses into temporaries first, so a line where any number fails leaves every member
    // unchanged.
    std::vector<uint64_t> values(counters.size());
    size_t i = 0;
    for (const Counter& counter : counters)
        if (!parseUnsigned(counter.text, values[i++]))
            return false;
    i = 0;
    for (const Counter& counter : counters)
        *counter.member = values[i++];
    return true;
}

}  // namespace

ifconfigData::ifconfigData(QDT::CommandRunner& runner) : _runner(&runner)
{
}

ifconfigData::ifconfigData(const std::string& name, QDT::CommandRunner& runner) : ifLogicalName(name), _runner(&runner)
{
}

int ifconfigData::setIfLogicalName(const std::string& name)
{
    ifLogicalName = name;
    return 0;
}

int ifconfigData::refresh()
{
    // The address lists are cleared before any check, so a failed refresh leaves them empty, while
    // state, MTU and counters keep their earlier values.
    ipv4Addresses.clear();
    ipv6Addresses.clear();
    if (!EthernetCommands::isPassableInterfaceName(ifLogicalName))
        return 1;
    // ifconfig tells an unknown interface by its status, with nothing on standard output.
    const QDT::CommandResult result = EthernetCommands::runSystemProgram(*_runner, "ifconfig", {ifLogicalName});
    if (!result.succeeded())
        return 1;
    // label persists across lines, so each address is tagged with the block it sits in.
    std::string label;
    for (const std::string& line : QDT::outputLines(result.output))
        if (!_readLine(line, label))
            return 1;
    // Its status is ignored. Alias addresses are appended after the interface's own, so this call
    // order sets the order of ipv4Addresses.
    refreshIPv4Aliases();
    return 0;
}

int ifconfigData::refreshIPv4Aliases()
{
    if (!EthernetCommands::isPassableInterfaceName(ifLogicalName))
        return 1;
    // Reads the listing of all interfaces to find this name's alias blocks.
    const QDT::CommandResult result = EthernetCommands::runSystemProgram(*_runner, "ifconfig", {});
    if (!result.succeeded())
        return 1;
    std::string alias;  // the alias whose block is read, until its address is found
    for (const std::string& line : QDT::outputLines(result.output)) {
        if (opensInterface(line)) {
            const std::string label = interfaceLabel(line);
            // Any opener that is not an alias of this name, including the name itself, stops
            // reading the previous block.
            alias = isAliasOf(label, ifLogicalName) ? label : std::string();
            continue;
        }
        ipv4addr_t address;
        if (!alias.empty() && readIPv4(wordsOf(line), address)) {
            // alias is cleared after the first IPv4 line, so each alias block adds at most one
            // address. The list is appended to here, never cleared.
            ipv4Addresses.push_back(ipv4alias_t{alias, address});
            alias.clear();
        }
    }
    return 0;
}

// One line of either layout; false for a counter line that cannot be read.
bool ifconfigData::_readLine(const std::string& line, std::string& label)
{
    const Words words = wordsOf(line);
    // Blank lines are accepted and change nothing.
    if (words.empty())
        return true;
    if (opensInterface(line)) {
        label = interfaceLabel(line);
        const size_t flags = line.find(" flags=");
        if (flags != std::string::npos) {
            // "eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400"
            const size_t open = line.find('<', flags);
            const size_t close = line.find('>', flags);
            // The flag list is read only when '<' comes before '>'. Otherwise it is empty, and the
            // state becomes disabled.
            const std::string names = open < close && close != std::string::npos
                                          ? line.substr(open + 1, close - open - 1)
                                          : std::string();
            const Words flagNames = tokenize(names, ",");
            const bool up = std::find(flagNames.begin(), flagNames.end(), "UP") != flagNames.end();
            state = up ? ethPortStateEnabled : ethPortStateDisabled;
            parseUnsigned(wordAfter(words, "mtu"), mtu);
        }
        // The older layout puts the hardware address on the opening line after "HWaddr"; the
        // current one gives it on an "ether" line, read below.
        const std::string hardware = wordAfter(words, "HWaddr");
        if (!hardware.empty())
            macAddress = hardware;
        return true;
    }

    if (line.find("MTU:") != std::string::npos) {
        // "UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1"
        parseUnsigned(labelled(words, "MTU:"), mtu);
        // In the older flag line, the state follows the presence of the UP word.
        state = std::find(words.begin(), words.end(), "UP") != words.end() ? ethPortStateEnabled
                                                                          : ethPortStateDisabled;
        return true;
    }
    const std::string& first = words[0];
    if (first == "RX" || first == "TX") {
        const bool rx = first == "RX";
        // The second word picks the layout: "packets:12" is the older one, while "packets"
        // followed by a separate number is the current one.
        const std::string kind = words.size() > 1 ? words[1] : std::string();
        uint64_t& packets = rx ? rxPackets : txPackets;
        uint64_t& errors = rx ? rxErrors : txErrors;
        uint64_t& dropped = rx ? rxDropped : txDropped;
        uint64_t& overruns = rx ? rxOverruns : txOverruns;
        if (kind.compare(0, 8, "packets:") == 0)  // "RX packets:12 errors:0 dropped:0 overruns:0 frame:0"
            return readAll({{labelled(words, "packets:"), &packets},
                            {labelled(words, "errors:"), &errors},
                            {labelled(words, "dropped:"), &dropped},
                            {labelled(words, "overruns:"), &overruns}});
        if (kind.compare(0, 6, "bytes:") == 0) {  // "RX bytes:123 (123.0 B)  TX bytes:456 (456.0 B)"
            // The older byte line holds both directions, so both counts are read from it by text
            // search, whichever word leads the line.
            parseUnsigned(textAfter(line, "RX bytes:"), rxBytes);
            parseUnsigned(textAfter(line, "TX bytes:"), txBytes);
            return true;
        }
        if (kind == "packets")  // "RX packets 521  bytes 19061826 (18.1 MiB)"
            return readAll({{wordAfter(words, "packets"), &packets},
                            {wordAfter(words, "bytes"), rx ? &rxBytes : &txBytes}});
        if (kind == "errors") {  // "TX errors 0  dropped 0 overruns 0  carrier 0  collisions 0"
            if (!rx)
                parseUnsigned(wordAfter(words, "collisions"), collisions);
            return readAll({{wordAfter(words, "errors"), &errors},
                            {wordAfter(words, "dropped"), &dropped},
                            {wordAfter(words, "overruns"), &overruns}});
        }
        // Any other RX or TX line is accepted and left unread.
        return true;
    }
    if (first.compare(0, 11, "collisions:") == 0) {  // "collisions:0 txqueuelen:1000"
        // Parsing starts at offset 11, just past "collisions:".
        parseUnsigned(first, collisions, 11);
        return true;
    }
    if (first == "ether") {
        macAddress = wordAfter(words, "ether");
        return true;
    }
    ipv6alias_t v6;
    // IPv6 is tried first. readIPv4 would reject these lines anyway, since it needs the exact word
    // "inet".
    if (readIPv6(words, v6.addr)) {
        v6.label = label;
        ipv6Addresses.push_back(v6);
        return true;
    }
    ipv4alias_t v4;
    if (readIPv4(words, v4.addr)) {
        v4.label = label;
        ipv4Addresses.push_back(v4);
    }
    // Lines matching none of the forms are accepted and ignored.
    return true;
}

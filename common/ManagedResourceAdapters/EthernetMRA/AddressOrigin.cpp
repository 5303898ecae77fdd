/*
 * Decides whether an interface's IPv4 addresses came from DHCP by collecting every dotted address
 * named in lease files under a root directory. findLeasedAddresses opens the root, and
 * walkDirectory recurses through it with fstatat and openat relative to each open directory, never
 * following symbolic links. Each lease file is read a character at a time by readLeaseFile, which
 * hands whole lines to readLeaseLine, and every match goes into one shared set. addressOriginAmong
 * then judges an address list against that set, and findAddressOrigin chains the two steps.
 */
#include "AddressOrigin.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "CommandOutput.h"

namespace {

constexpr int DeepestDirectory = 64;  // below the root; deeper trees hold no leases
constexpr size_t LongestLine = 4096;  // the rest of a longer line is not read

bool isLeaseFileName(const std::string& name)
{
    auto endsWith = [&name](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".leases") || endsWith(".info");
}

// "  fixed-address 192.0.2.7;" or "IPADDR='192.0.2.8'": the second field once
// "=", "'" and ";" are blanks, when it holds a dotted address.
void readLeaseLine(std::string line, std::set<std::string>& leased)
{
    if (line.find("fixed-address") == std::string::npos && line.find("IPADDR=") == std::string::npos)
        return;
    for (char& c : line)
        if (c == '=' || c == '\'' || c == ';')
            c = ' ';
    // A field only has to contain four dot-separated digit runs; "no-address-here" has none and is
    // passed over.
    static const std::regex dottedAddress("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+");
    const std::vector<std::string> fields = tokenize(line, " \t");
    if (fields.size() > 1 && std::regex_search(fields[1], dottedAddress))
        leased.insert(fields[1]);
}

// Reads the lease lines of the regular file fd, closing it.
void readLeaseFile(int fd, std::set<std::string>& leased)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "r"), &::fclose);
    if (!file) {
        ::close(fd);
        return;
    }
    std::string line;
    // A last line without a newline is still read at EOF; characters past LongestLine are dropped
    // up to the next newline, so an address in the tail of a long line is never matched.
    for (int c = std::getc(file.get());; c = std::getc(file.get())) {
        if (c == EOF || c == '\n') {
            readLeaseLine(line, leased);
            if (c == EOF)
                return;
            line.clear();
        } else if (line.size() < LongestLine) {
            line += static_cast<char>(c);
        }
    }
}

// Walks the directory dirFd (closing it) without following links.
void walkDirectory(int dirFd, int depth, std::set<std::string>& leased)
{
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(dirFd), &::closedir);
    if (!directory) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // O_NONBLOCK keeps the open of a FIFO found in place of a lease file from blocking;
        // O_NOFOLLOW refuses a link found in place of the entry.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        struct stat status;
        // Status of the entry itself, not its target: a link is neither S_ISDIR nor S_ISREG here,
        // so it is skipped.
        if (::fstatat(::dirfd(directory.get()), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A directory at depth DeepestDirectory fails both branches, so it is neither descended
        // nor read.
        if (S_ISDIR(status.st_mode) && depth < DeepestDirectory) {
            const int child = ::openat(::dirfd(directory.get()), name.c_str(), flags | O_DIRECTORY);
            if (child >= 0)
                walkDirectory(child, depth + 1, leased);
        } else if (S_ISREG(status.st_mode) && isLeaseFileName(name)) {
            // Checked again on the open file: it may have been replaced since.
            const int file = ::openat(::dirfd(directory.get()), name.c_str(), flags);
            struct stat opened;
            if (file >= 0 && ::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode))
                readLeaseFile(file, leased);
            else if (file >= 0)
                ::close(file);
        }
    }
}

}  // namespace

bool findLeasedAddresses(const std::string& leaseRoot, std::set<std::string>& leased)
{
    const int root = ::open(leaseRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return false;
    // A readable root gives true even when nothing under it could be opened; leased then stays as
    // passed in.
    walkDirectory(root, 0, leased);
    return true;
}

EthPortAddressOriginEnum addressOriginAmong(const std::vector<ipv4alias_t>& addresses,
                                            const std::set<std::string>& leased)
{
    if (addresses.empty())
        return ethAddressOriginUnknown;
    for (const ipv4alias_t& address : addresses)
        if (leased.count(address.addr.address))
            return ethAddressOriginDHCP;
    return ethAddressOriginStatic;
}

EthPortAddressOriginEnum findAddressOrigin(std::vector<ipv4alias_t> addresses, const std::string& leaseRoot)
{
    // An empty list is unknown before any file is opened.
    if (addresses.empty())
        return ethAddressOriginUnknown;
    std::set<std::string> leased;
    if (!findLeasedAddresses(leaseRoot, leased))
        return ethAddressOriginUnknown;
    return addressOriginAmong(addresses, leased);
}

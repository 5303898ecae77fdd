/*
 * Shared helpers for controller discovery and logical-drive lookup: an sscanf-like matcher for
 * node names such as "c0d0" or "sg3", sorted directory listings, and an opener that accepts only
 * device nodes. Paths given to listDirectory and openDeviceNode are logical and are mapped through
 * qk_system_path before the file system is touched. Discovery records through setFlatLayout
 * whether a flat layout could be listed. The logical-drive lookup later reads that single
 * process-wide flag through flatLayout, so the most recent discovery run decides where it
 * searches.
 */
#include "BmicDeviceNodes.h"

#include "qk_system.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace bmic {
namespace {

std::atomic<bool> flatLayoutSeen{false};

// An optional sign and decimal digits that fit an int.
bool readNumber(const std::string& text, size_t* position, int* value)
{
    size_t at = *position;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const size_t digits = at;
    long long number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        number = number * 10 + (text[at++] - '0');
        // Checked after every digit, so a long digit run stops before the long long can overflow;
        // "2147483648" fails here, and so does "-2147483648".
        if (number > INT_MAX)
            return false;
    }
    if (at == digits)
        return false;
    *value = static_cast<int>(negative ? -number : number);
    *position = at;
    return true;
}

}  // namespace

int scanNumbers(const std::string& text, const char* pattern, int* values, int maxValues)
{
    size_t at = 0;
    int read = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            int value;
            if (!readNumber(text, &at, &value))
                break;
            // Fields past maxValues are still counted though not stored, which lets readsAs
            // compare the count with the pattern's field total.
            if (read < maxValues)
                values[read] = value;
            ++read;
            // Skips the 'd' of "%d"; a '%' followed by anything else is matched as a literal
            // character.
            ++p;
        } else if (at < text.size() && text[at] == *p) {
            ++at;
        } else {
            break;
        }
    }
    return read;
}

bool readsAs(const std::string& text, const char* pattern)
{
    int fields = 0;
    for (const char* p = pattern; (p = std::strstr(p, "%d")) != nullptr; p += 2)
        ++fields;
    int values[4];
    return scanNumbers(text, pattern, values, 4) == fields;
}

bool listDirectory(const std::string& logicalPath, std::vector<std::string>* names)
{
    names->clear();
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(qk_system_path(logicalPath).c_str()), ::closedir);
    if (directory == nullptr)
        return false;
    while (const dirent* entry = ::readdir(directory.get()))
        names->push_back(entry->d_name);
    // Sorting makes firstEntry, and so the layout choice in discovery, independent of readdir
    // order; "." and ".." sort ahead of letters.
    std::sort(names->begin(), names->end());
    return true;
}

bool isDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

std::string firstEntry(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (!isDotEntry(name))
            return name;
    return std::string();
}

int openDeviceNode(const std::string& logicalPath)
{
    const std::string path = qk_system_path(logicalPath);
    const qk_system_t* system = qk_system();
    struct stat status;
    // lstat reports a symbolic link as a link, not a device, so links are refused here as well as
    // by O_NOFOLLOW at open.
    if (system->lstat(system->context, path.c_str(), &status) != 0 ||
        !(S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)))
        return -1;
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
}

void setFlatLayout(bool flat)
{
    flatLayoutSeen = flat;
}

bool flatLayout()
{
    return flatLayoutSeen;
}

}  // namespace bmic

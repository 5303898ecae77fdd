// The mount table as the provider serves it: the entries of the supported
// disk file-system types, read afresh on every request.
//
// Only what the kernel shows is served (what df shows): a mount hidden by a
// later mount of any type on the same point, or on a directory above it, is
// left out; its statfs would measure the later mount, or fail. The root is
// the exception as a parent: the mounts the table lists before it are those
// the early boot moved under it, and they stay visible.
#ifndef QDT_HOSTFILESYSTEM_MOUNTTABLE_H
#define QDT_HOSTFILESYSTEM_MOUNTTABLE_H

#include <string>
#include <vector>

#include "Logger.h"

namespace QDT {

// The texts of one mount-table line that the four classes need.
struct MountEntry {
    std::string device;      // mnt_fsname, as the table writes it (/dev/sda1, or a label)
    std::string mountPoint;  // mnt_dir
    std::string type;        // mnt_type
    std::string options;     // mnt_opts
};

class MountTable {
public:
    // A line holds two paths of PATH_MAX, each up to four times as long once
    // the table escapes its blanks (\040), then the type, the options (at most
    // a page, as the kernel takes them) and two numbers.
    static constexpr size_t LineBufferSize = 2 * 4 * 4096 + 4096 + 256;

    // Exactly these types, compared case-sensitively; network, memory and
    // pseudo file systems never appear.
    static bool supportedType(const char* type);

    // The served entries of the table at path, in table order. False with
    // the system's error text when the table cannot be opened.
    static bool read(const std::string& path, Logger& logger, std::vector<MountEntry>& entries,
                     std::string& errorText);
};

}  // namespace QDT

#endif

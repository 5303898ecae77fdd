#include "MountTable.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <mntent.h>
#include <unordered_set>

namespace QDT {

namespace {

const char* const SupportedTypes[] = {"ext2", "ext3", "ext4", "vfat", "msdos", "iso9660", "reiserfs"};

struct MountTableFile {
    explicit MountTableFile(const std::string& path) : file(setmntent(path.c_str(), "r")) {}
    ~MountTableFile()
    {
        if (file)
            endmntent(file);
    }
    FILE* file;
};

// The directories above a mount point, root excepted: "/a/b/c" gives "/a/b" and "/a".
std::vector<std::string> parentDirectories(const std::string& mountPoint)
{
    std::vector<std::string> parents;
    for (size_t slash = mountPoint.rfind('/'); slash != std::string::npos && slash > 0;
         slash = mountPoint.rfind('/', slash - 1))
        parents.push_back(mountPoint.substr(0, slash));
    return parents;
}

// Keeps the entries no later line of the table hides. mountPoints holds
// every line's mount point in table order, lines of unserved types too;
// lineOfEntry the line each entry came from.
void keepVisibleMounts(std::vector<MountEntry>& entries, const std::vector<size_t>& lineOfEntry,
                       const std::vector<std::string>& mountPoints)
{
    std::unordered_set<std::string> mountedLater;
    std::vector<bool> hidden(mountPoints.size(), false);
    for (size_t line = mountPoints.size(); line-- > 0;) {
        const std::string& mountPoint = mountPoints[line];
        hidden[line] = mountedLater.count(mountPoint) != 0;
        for (const std::string& parent : parentDirectories(mountPoint))
            hidden[line] = hidden[line] || mountedLater.count(parent) != 0;
        mountedLater.insert(mountPoint);
    }
    std::vector<MountEntry> visible;
    visible.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (!hidden[lineOfEntry[i]])
            visible.push_back(std::move(entries[i]));
    entries = std::move(visible);
}

}  // namespace

bool MountTable::supportedType(const char* type)
{
    for (const char* supported : SupportedTypes)
        if (std::strcmp(type, supported) == 0)
            return true;
    return false;
}

bool MountTable::read(const std::string& path, Logger& logger, std::vector<MountEntry>& entries,
                      std::string& errorText)
{
    entries.clear();
    MountTableFile table(path);
    if (!table.file) {
        errorText = std::strerror(errno);
        return false;
    }
    const std::unique_ptr<char[]> line(new char[LineBufferSize]);
    // The reader reads at most the buffer less one byte of a line; a line
    // that fills it up to this byte (other than its newline) was cut short.
    char& lastByte = line[LineBufferSize - 2];
    struct mntent entry;
    std::vector<std::string> mountPoints;
    std::vector<size_t> lineOfEntry;
    for (;;) {
        lastByte = '\0';
        if (!getmntent_r(table.file, &entry, line.get(), static_cast<int>(LineBufferSize)))
            break;
        if (lastByte != '\0' && lastByte != '\n') {
            logger.error("mount table line longer than %zu bytes skipped", LineBufferSize - 2);
            continue;
        }
        if (supportedType(entry.mnt_type)) {
            lineOfEntry.push_back(mountPoints.size());
            entries.push_back(MountEntry{entry.mnt_fsname, entry.mnt_dir, entry.mnt_type, entry.mnt_opts});
        }
        mountPoints.emplace_back(entry.mnt_dir);
    }
    keepVisibleMounts(entries, lineOfEntry, mountPoints);
    return true;
}

}  // namespace QDT

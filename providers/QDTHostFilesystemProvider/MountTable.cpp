#include "MountTable.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <mntent.h>
#include <unordered_map>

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

// Keeps, of several entries on one mount point, only the last.
void keepVisibleMounts(std::vector<MountEntry>& entries)
{
    std::unordered_map<std::string, size_t> last;
    for (size_t i = 0; i < entries.size(); ++i)
        last[entries[i].mountPoint] = i;
    if (last.size() == entries.size())
        return;
    std::vector<MountEntry> visible;
    visible.reserve(last.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (last[entries[i].mountPoint] == i)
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
    for (;;) {
        lastByte = '\0';
        if (!getmntent_r(table.file, &entry, line.get(), static_cast<int>(LineBufferSize)))
            break;
        if (lastByte != '\0' && lastByte != '\n') {
            logger.error("mount table line longer than %zu bytes skipped", LineBufferSize - 2);
            continue;
        }
        if (supportedType(entry.mnt_type))
            entries.push_back(MountEntry{entry.mnt_fsname, entry.mnt_dir, entry.mnt_type, entry.mnt_opts});
    }
    keepVisibleMounts(entries);
    return true;
}

}  // namespace QDT

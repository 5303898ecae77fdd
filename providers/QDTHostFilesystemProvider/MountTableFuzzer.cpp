// Feeds the file-system plug-in's mount-table reader any table.
#include <string>

#include "FuzzSupport.h"
#include "MountTable.h"

namespace {

// The seeds cover a comment line, an unserved type, a blank escaped as \040, two mounts on one
// point where the later hides the earlier, and lines with tabs or missing fields.
std::vector<qdt::fuzz::Bytes> seeds()
{
    using qdt::fuzz::textBytes;
    return {textBytes("/dev/sda1 / ext4 rw,relatime,errors=remount-ro 0 0\n"
                      "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
                      "/dev/sdb1 /mnt/data\\040disk vfat rw,fmask=0022 0 0\n"
                      "/dev/sdc1 /mnt/data\\040disk ext3 rw 0 0\n"
                      "# comment\n"
                      "LABEL=boot /boot ext2 defaults 0 2\n"),
            textBytes("/dev/sr0 /media/cdrom iso9660 ro\n/dev/sdd1\t/home\treiserfs\n")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once and reused by every input, so each run writes its table into the same directory.
    static const qdt::fuzz::FixtureDirectory root;
    const std::string path = root.write("mtab", std::string_view(reinterpret_cast<const char*>(data), size));
    Logger logger;
    std::vector<QDT::MountEntry> entries;
    std::string errorText;
    // Reading fails only when the table cannot be opened, and the file was just written.
    if (!QDT::MountTable::read(path, logger, entries, errorText))
        abort();  // the table is there
    // Every served entry must be of a supported type, however malformed the input.
    for (const QDT::MountEntry& entry : entries)
        if (!QDT::MountTable::supportedType(entry.type.c_str()))
            abort();
    return 0;
}

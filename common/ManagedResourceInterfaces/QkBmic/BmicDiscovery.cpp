// Controller discovery: the driver node directories in their fixed order,
// then the SCSI generic nodes, each node probed and the accepted ones listed.
#include "bmic_commands.h"
#include "bmic_discovery.h"
#include "bmic_replies.h"

#include "BmicDeviceNodes.h"
#include "BmicSender.h"
#include "BmicWhitelist.h"
#include "qk_system.h"
#include "qksgio.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unistd.h>

namespace bmic {
namespace {

// Enough INQUIRY bytes to cover the vendor field at bytes 8-15 and the 16-byte product field at
// bytes 16-31.
constexpr int kInquiryLength = 40;
constexpr uint8_t kArrayControllerType = 0x0C;
constexpr char kVendor[] = "QK      ";  // eight bytes, blank-padded
constexpr size_t kVendorOffset = 8;
constexpr size_t kProductOffset = 16;
constexpr size_t kProductLength = 16;
constexpr size_t kBoardIdOffset = 26;

// Builds the caller's singly linked list in probe order by keeping _tail pointed at the last next
// field; the whitelist is copied once, so a whole run judges every node against the same entries.
class Discovery {
public:
    explicit Discovery(bmic_controller_node_t** list) : _whitelist(whitelistSnapshot()), _tail(list) { *list = nullptr; }

    // Returns -1 when the directory cannot be listed or its layout is not recognised, and 0
    // otherwise; in the host branch it returns the sum of the subdirectory results, so one
    // unreadable subdirectory makes the result negative. With a prefix, or inside a host
    // subdirectory, every entry goes through wanted; otherwise the first name in sorted order
    // picks the layout, and an empty directory counts as success.
    int scanDirectory(const std::string& directory, const std::string& prefix, bool hostSubdirectory = false)
    {
        std::vector<std::string> names;
        if (!listDirectory(directory, &names))
            return -1;
        if (!prefix.empty() || hostSubdirectory) {
            probeAll(directory, prefix, names);
            return 0;
        }
        const std::string first = firstEntry(names);
        if (first.empty())
            return 0;
        if (first == "c0d0") {
            probeAll(directory, prefix, names);
            return 0;
        }
        if (first == "host0" || first == "disc0") {
            // One subdirectory per controller host; each holds its nodes directly.
            int sum = 0;
            // Passing hostSubdirectory true probes each subdirectory's entries directly, so
            // nesting goes only one level deep.
            for (const std::string& name : names)
                if (!isDotEntry(name))
                    sum += scanDirectory(directory + "/" + name, prefix, true);
            return sum;
        }
        // Any other first name makes the caller fall back to the flat layouts.
        return -1;
    }

    int scanScsiGenericNodes()
    {
        std::vector<std::string> names;
        if (!listDirectory("/dev", &names))
            return -1;
        for (const std::string& name : names)
            if (readsAs(name, "sg%d"))
                probe("/dev/" + name);
        return 0;
    }

private:
    void probeAll(const std::string& directory, const std::string& prefix, const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (!isDotEntry(name) && wanted(directory, prefix, name))
                probe(directory + "/" + name);
    }

    // Which entries stand for a whole controller.
    static bool wanted(const std::string& directory, const std::string& prefix, const std::string& name)
    {
        // An empty prefix also covers "/dev/glnss", since only the first four characters of the
        // directory are compared.
        if (prefix.empty() && directory.compare(0, 4, "/dev") == 0 && readsAs(name, "sg%d"))
            return true;
        if (prefix == "qkol" && readsAs(name, "qkol%d"))
            return true;
        int numbers[3];
        // Only logical drive 0 stands for its controller: with prefix "glnss-", "glnss-c0d0" reads
        // 2 fields with 0 second, "glnss-c0d1" fails on numbers[1], and "glnss-c0d0p1" reads all
        // 3.
        const int read = scanNumbers(name, (prefix + "c%dd%dp%d").c_str(), numbers, 3);
        return read == 2 && numbers[1] == 0;  // a partition reads all three
    }

    void probe(const std::string& logicalPath)
    {
        // Nodes that are not character or block devices, or that cannot be opened, are skipped
        // silently.
        const int fd = openDeviceNode(logicalPath);
        if (fd < 0)
            return;
        // A SCSI generic node may be any SCSI device: only one whose INQUIRY
        // shows the maker's array controller is sent the vendor command.
        const bool accepted = (!readsAs(logicalPath, "/dev/sg%d") || inquiryMatches(fd)) && identifyMatches(fd);
        ::close(fd);
        // The list holds host paths, which the logical-drive lookup later strips of the root
        // again.
        if (accepted)
            append(qk_system_path(logicalPath));
    }

    bool inquiryMatches(int fd) const
    {
        uint8_t data[kInquiryLength];
        // The low five bits of byte 0 are the SCSI peripheral device type; all eight vendor bytes,
        // padding included, must match.
        if (qksgio_do_inquiry(fd, 0, data, sizeof(data)) != 0 || (data[0] & 0x1F) != kArrayControllerType ||
            std::memcmp(data + kVendorOffset, kVendor, 8) != 0)
            return false;
        if (_whitelist.empty())
            return true;
        const uint8_t* product = data + kProductOffset;
        // Whitelist patterns match as substrings anywhere in the 16 product bytes, not as
        // prefixes; an empty whitelist admits every product.
        return std::any_of(_whitelist.begin(), _whitelist.end(), [product](const WhitelistEntry& entry) {
            return std::search(product, product + kProductLength, entry.pattern.begin(), entry.pattern.end()) !=
                   product + kProductLength;
        });
    }

    bool identifyMatches(int fd) const
    {
        // An all-zero LUN address sends identify to the controller itself.
        static const bmic_lun_address_t controller = {};
        bmic_identify_controller_t reply = {};
        orbal_error_info_t err = {};
        if (!succeeded(bmic_identify_controller(fd, &controller, &reply, &err), err))
            return false;
        const uint32_t boardId = bmic32_to_cpu(reply.bytes + kBoardIdOffset);
        // A non-empty whitelist also requires the board id, so a SCSI generic node must pass both
        // the product check and the board check.
        return _whitelist.empty() || std::any_of(_whitelist.begin(), _whitelist.end(), [boardId](const WhitelistEntry& e) {
                   return e.boardId == boardId;
               });
    }

    void append(const std::string& path)
    {
        if (path.size() >= BMIC_PATH_SIZE)
            return;  // a cut path would name another node
        auto* node = new (std::nothrow) bmic_controller_node_t();
        if (node == nullptr)
            return;
        // Copies the terminating NUL too; the length check above guarantees it fits.
        std::memcpy(node->path, path.c_str(), path.size() + 1);
        *_tail = node;
        _tail = &node->next;
    }

    const std::vector<WhitelistEntry> _whitelist;
    bmic_controller_node_t** _tail;
};

}  // namespace
}  // namespace bmic

// Returns -1 only when the nested scan failed, at least one flat scan failed, and /dev could not
// be listed for SCSI generic nodes; controllers found before a failure stay in the list.
extern "C" int bmic_discover_controllers(bmic_controller_node_t** list)
{
    if (list == nullptr)
        return -1;
    bmic::Discovery discovery(list);
    // Cleared first so a flag from an earlier run never survives a run in which no flat directory
    // lists.
    bmic::setFlatLayout(false);
    const int nested = discovery.scanDirectory("/dev/glnss", "");
    int flat = 0;
    // The flat directories are tried only when the nested /dev/glnss scan did not succeed.
    if (nested != 0) {
        for (const char* directory : {"/dev", "/vmfs/devices/char/vmkdriver"}) {
            int readable = 0;
            for (const char* prefix : {"glnss-", "qkol"}) {
                // A prefixed scan returns 0 whenever the directory lists, so the flag turns true
                // as soon as "/dev" is readable, whether or not any node matched.
                if (discovery.scanDirectory(directory, prefix) == 0)
                    bmic::setFlatLayout(true);
                else
                    readable = -1;
            }
            flat |= readable;
        }
    }
    // SCSI generic nodes are scanned in every case and are appended after the driver nodes.
    const int scsiGeneric = discovery.scanScsiGenericNodes();
    return nested != 0 && flat != 0 && scsiGeneric != 0 ? -1 : 0;
}

// Leaves *list null; a null list pointer or an empty list is a no-op.
extern "C" void bmic_free_controller_list(bmic_controller_node_t** list)
{
    if (list == nullptr)
        return;
    while (bmic_controller_node_t* node = *list) {
        *list = node->next;
        delete node;
    }
}

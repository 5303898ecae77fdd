// Feeds the SCSI adapter's PCI identity lookups any file of the pci.ids
// layout, read through a stream as the tests open it: the first eight bytes
// are the vendor, device, subsystem vendor and subsystem device looked up
// (little-endian, 16 bits each; 0xFFFF in both subsystem numbers asks
// without them), the rest is the file. The vendor is looked up first and the
// product after it in the same stream, which reads on from the vendor line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ScsiMRA.h"

namespace {

using qdt::fuzz::Bytes;

constexpr size_t QuerySize = 8;

int le16(const uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8;
}

void checkName(int found, char* name)
{
    if (found != 0)
        return;
    if (!name)
        abort();
    IsISCSI(name);
    std::free(name);
}

// ---- Seeds ----

Bytes query(uint16_t vendor, uint16_t device, uint16_t subsystemVendor, uint16_t subsystemDevice,
            const std::string& file)
{
    Bytes bytes;
    for (uint16_t value : {vendor, device, subsystemVendor, subsystemDevice}) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

std::vector<Bytes> seeds()
{
    const std::string ids = "# comment\n"
                            "0ff0  Other Vendor\n"
                            "\t0030  Other device\n"
                            "1000  LSI Logic / Symbios Logic\n"
                            "\t0020  53c1010 Ultra3 SCSI Adapter\n"
                            "# between\n"
                            "\t0030  53c1030 PCI-X Fusion-MPT Dual Ultra320 SCSI\n"
                            "\t\t1d5a 00da  QK Server 350\n"
                            "\t0040  53c1035 PCI-X Fusion-MPT Dual Ultra320 SCSI\n"
                            "\t\t1000 0033  MegaRAID SCSI 320-2XR\n"
                            "1001  Kolter Electronic\n"
                            "\t0030  Not ours\n";
    return {query(0x1000, 0x0030, 0x1d5a, 0x00da, ids), query(0x1000, 0x0040, 0x1000, 0x0033, ids),
            query(0x0ff0, 0x0030, 0xFFFF, 0xFFFF, ids),
            query(0x1000, 0x0030, 0x1000, 0x0033, "1000  iSCSI maker\n\t0030  " + std::string(300, 'W'))};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < QuerySize)
        return 0;
    const int vendor = le16(data);
    const int device = le16(data + 2);
    int subsystemVendor = le16(data + 4);
    int subsystemDevice = le16(data + 6);
    if (subsystemVendor == 0xFFFF && subsystemDevice == 0xFFFF)
        subsystemVendor = subsystemDevice = -1;
    // A copy of its own size, so a read past the file's bytes shows.
    std::string file(reinterpret_cast<const char*>(data + QuerySize), size - QuerySize);
    if (file.empty())
        return 0;  // a stream over no bytes cannot be opened
    FILE* stream = fmemopen(file.data(), file.size(), "r");
    if (!stream)
        abort();
    // Each lookup before its check: the order of a call's arguments is unspecified.
    char* name = nullptr;
    int found = iscsi_get_vendor_name(stream, vendor, &name);
    checkName(found, name);
    name = nullptr;
    found = iscsi_get_product_name(stream, device, subsystemVendor, subsystemDevice, &name);
    checkName(found, name);
    std::fclose(stream);
    return 0;
}

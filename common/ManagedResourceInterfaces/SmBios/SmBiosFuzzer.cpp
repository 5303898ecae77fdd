// Feeds arbitrary bytes to the reader: as the area an entry point of either
// form is searched in (alone, and as the kernel's entry point before a small
// table), and as the structure table behind a valid 2.x and a valid 3.x entry
// point (through the kernel's copies in a private root), with every getter and
// print() after.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "SmBios.h"
#include "SmBiosEntryPoint.h"
#include "SmBiosImage.h"

namespace {

SmBiosTesting::FirmwareRoot* root = nullptr;

template <typename T> void touchAll(const std::vector<T*>& elements)
{
    for (T* element : elements)
        element->print();
}

const int Walked[] = {SmBios::ScanOk, SmBios::ScanBadLength};
const int Any[] = {SmBios::ScanOk,    SmBios::ScanUnreadable, SmBios::ScanBadLength,
                   SmBios::ScanNoAnchor, SmBios::ScanBadChecksum};

void readEverything(SmBios& reader)
{
    for (DmiElement* element :
         std::vector<DmiElement*>{reader.getDmiBios(), reader.getDmiSystem(), reader.getDmiBaseBoard(),
                                  reader.getDmiChassis(), reader.getDmiOemStrings(),
                                  reader.getQKZRedundantROM(), reader.getQKZServerSystemId(),
                                  reader.getQKZRackLocation(), reader.getQKMacInfo(),
                                  reader.getQKZBladePortMap(), reader.getQKZTPMStatus(),
                                  reader.getQKVirtualID()})
        if (element)
            element->printRawData();
    std::vector<DmiChassis*> chassis;
    reader.getChassisArray(chassis);
    touchAll(chassis);
    std::vector<DmiQKZDIMMLocation*> dimms;
    reader.getQKZDIMMLocations(dimms);
    touchAll(dimms);
    reader.print();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // print() output is exercised, not read.
    if (!freopen("/dev/null", "w", stdout))
        abort();
    // Removed again when the fuzzer exits.
    static SmBiosTesting::FirmwareRoot fuzzRoot;
    root = &fuzzRoot;
    return 0;
}

// Scans the private root; a code outside `allowed` is a fault.
template <size_t N> void scanExpecting(const int (&allowed)[N])
{
    Logger logger;
    SmBios reader(logger, root->path());
    const int code = reader.scan();
    if (std::find(std::begin(allowed), std::end(allowed), code) == std::end(allowed))
        abort();
    readEverything(reader);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    size_t offset = 0;
    SmBiosEntryPoint entryPoint;
    if (SmBiosEntryPoint::findAnchor(bytes, offset))
        entryPoint.validate(bytes, offset);

    if (size > 0xFFFF)
        return 0;
    root->writeKernelEntryPoint(bytes);
    root->writeKernelTable(SmBiosTesting::table({SmBiosTesting::Structure(4).str("Proc 1")}));
    scanExpecting(Any);

    SmBiosTesting::EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(size);
    entry.tableAddress = 0x000E0000;
    entry.numStructures = 0xFFFF;
    root->writeKernelEntryPoint(entry.bytes());
    root->writeKernelTable(bytes);
    scanExpecting(Walked);

    // The maximum size either cuts the table or lies past its bytes.
    SmBiosTesting::EntryPoint3 entry3;
    entry3.maxSize = size > 0 && (data[0] & 1) ? static_cast<uint32_t>(size / 2) : 0xFFFFFFFF;
    entry3.tableAddress = 0x1000E0000ULL;
    root->writeKernelEntryPoint(entry3.bytes());
    scanExpecting(Walked);
    return 0;
}

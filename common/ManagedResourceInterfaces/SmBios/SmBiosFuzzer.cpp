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

#include "FuzzSupport.h"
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

// Both entry-point forms, and a table of the structures the readers know.
std::vector<qdt::fuzz::Bytes> seeds()
{
    using namespace SmBiosTesting;
    EntryPoint entry;
    entry.tableLength = 64;
    entry.tableAddress = 0x000E0000;
    entry.numStructures = 3;
    EntryPoint3 entry3;
    entry3.maxSize = 64;
    entry3.tableAddress = 0x000E0000;
    const Bytes structures = table({Structure(0).str("QK").str("Q01 v1.00").u16(0xE000).str("01/02/2026"),
                                    Structure(1, 0x0101).str("QK").str("QK Server 100").str("1.0").str("QKZ0000001"),
                                    Structure(4, 0x0400).str("Proc 1").u8(3).u8(2)});
    return {entry.bytes(), entry3.bytes(), structures};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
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

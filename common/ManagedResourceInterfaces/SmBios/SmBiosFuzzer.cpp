// Feeds arbitrary bytes to the reader: once as the area an entry point is
// searched in, once as the structure table behind a valid entry point (through
// the kernel's copies in a private root), with every getter and print() after.
#include <cstdio>
#include <cstdlib>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    size_t offset = 0;
    SmBiosEntryPoint entryPoint;
    if (SmBiosEntryPoint::findAnchor(bytes, offset))
        entryPoint.validate(bytes, offset);

    if (size > 0xFFFF)
        return 0;
    SmBiosTesting::EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(size);
    entry.tableAddress = 0x000E0000;
    entry.numStructures = 0xFFFF;
    root->writeKernelEntryPoint(entry.bytes());
    root->writeKernelTable(bytes);

    Logger logger;
    SmBios reader(logger, root->path());
    const int code = reader.scan();
    if (code != SmBios::ScanOk && code != SmBios::ScanBadLength)
        abort();
    readEverything(reader);
    return 0;
}

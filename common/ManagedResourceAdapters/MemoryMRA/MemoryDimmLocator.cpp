/*
 * Turns an SMBIOS memory device's locator text into a socket location and its board slot's
 * location. The forms are tried in order through MemoryTextScan; the first whose every conversion
 * reads fills a Place, and a failed form leaves the Place as it was. parseDimmLocator then writes
 * the socket bytes: the kind in byte 0, the board or processor in byte 3 and the blade or cell in
 * byte 4. The DIMM number goes in byte 2, split into nibbles over bytes 2 and 1 when a processor
 * is named. The board slot is copied from the socket midway, before the DIMM bytes.
 */
#include "MemoryDimmLocator.h"

#include "MemoryPhysloc.h"
#include "MemoryTextScan.h"

namespace {

enum class Field { Dimm, Board, Processor, BladeOrCell };

struct Form {
    const char* format;
    // Only as many entries as the format has conversions are read; the rest stay Field::Dimm and
    // unused.
    Field fields[3];
};

// Tried in order; the first whose every number reads wins.
const Form Forms[] = {
    {"DIMM %02X", {Field::Dimm}},
    {"Board %d, DIMM %02X", {Field::Board, Field::Dimm}},
    {"BOARD %d, DIMM %02X", {Field::Board, Field::Dimm}},
    {"CPU %d, Riser %d, Slot %03X", {Field::Processor, Field::Board, Field::Dimm}},
    {"Riser %d, CPU %d,Slot %03X", {Field::Board, Field::Processor, Field::Dimm}},
    {"Blade %d, CPU %d, Slot %03X", {Field::BladeOrCell, Field::Processor, Field::Dimm}},
    {"Cell %d Dimm %02X", {Field::BladeOrCell, Field::Dimm}},
};

struct Place {
    long long dimm = 0;
    long long board = 0;
    long long processor = 0;
    long long bladeOrCell = 0;
    bool hasProcessor = false;
    bool hasBladeOrCell = false;
};

// Fields are written only after scan converts as many values as the format holds, so a partial
// match changes nothing.
bool read(const std::string& locator, const Form& form, Place& place)
{
    std::vector<MemoryTextScan::Value> values;
    const int count = MemoryTextScan::conversions(form.format);
    if (MemoryTextScan::scan(locator, form.format, values) != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const long long n = values[i].number;
        switch (form.fields[i]) {
        case Field::Dimm: place.dimm = n; break;
        case Field::Board: place.board = n; break;
        case Field::Processor:
            place.processor = n;
            place.hasProcessor = true;
            break;
        case Field::BladeOrCell:
            place.bladeOrCell = n;
            place.hasBladeOrCell = true;
            break;
        }
    }
    return true;
}

// Keeps the low 8 bits: 0x14B becomes 0x4B.
unsigned char byteOf(long long n)
{
    return static_cast<unsigned char>(n);
}

}  // namespace

bool parseDimmLocator(unsigned short defaultBoard, const DmiMemoryDevice& device, physloc_t& socket,
                      physloc_t& slot)
{
    socket = BMC_physloc_NULL;
    slot = BMC_physloc_NULL;
    Place place;
    // Only the "DIMM %02X" form keeps this board and writes it; the Board and Riser forms replace
    // it, and the blade and cell forms write no byte 3.
    place.board = defaultBoard;
    bool matched = false;
    for (const Form& form : Forms)
        if ((matched = read(device.deviceLocator, form, place)))
            break;
    if (!matched)
        return false;

    socket.byte[0] = MemoryLocation::Socket;
    const bool hasProcessor = place.hasProcessor;
    if (place.hasBladeOrCell) {
        socket.byte[4] = byteOf(place.bladeOrCell);
        // The copy is taken after byte 4 but before byte 3, so a blade's board slot carries the
        // blade only, never the processor.
        slot = MemoryLocation::withSubKind(socket, 0xA);
        if (!hasProcessor) {
            // A cell numbers its sockets by DIMM and bank: "Dimm 04" in bank "B" is 0x4B.
            std::vector<MemoryTextScan::Value> bank;
            // A failed bank read returns after byte 0, byte 4 and the slot are written, so both
            // outputs keep them.
            if (MemoryTextScan::scan(device.bankLocator, "%X", bank) != 1)
                return false;
            socket.byte[2] = byteOf(place.dimm * 16 + bank[0].number);
        } else {
            socket.byte[3] = byteOf(place.processor);
            // 0x01A gives byte 2 = 0x01 and byte 1 = 0x0A.
            socket.byte[2] = byteOf(place.dimm >> 4);
            socket.byte[1] = byteOf(place.dimm & 0x0F);
        }
    } else {
        socket.byte[3] = byteOf(place.board);
        slot = MemoryLocation::withSubKind(socket, 0xA);
        if (!hasProcessor) {
            socket.byte[2] = byteOf(place.dimm);
        } else {
            socket.byte[2] = byteOf(place.dimm >> 4);
            socket.byte[1] = byteOf(place.dimm & 0x0F);
        }
    }
    return !physlocIsNull(socket);
}

/*
 * Decodes an OEM port mapping structure into a table version and a list of 16-byte connector
 * entries, then prints every port. Each entry holds eight two-byte port maps. GbXPortMap_st turns
 * the raw connection and bay bytes into a port number, a connection kind, a mezzanine number, a
 * port offset and a width flag. print relies on those helpers for every port.
 */
#include "DmiQKZBladePortMap.h"

#include <cstdio>

namespace {
// Connector entries start after the 4-byte header and the 2-byte table version.
const size_t FirstEntry = 6;
} // namespace

// Classifies by the whole connection byte: 0-15 not connected, 16-79 mezzanine, 80-239 reserved,
// 240-255 embedded device. For 0x23 (35) it gives Mezzanine, and mezzNumber gives 35/16 = 2.
GbXPortMap_st::Connection GbXPortMap_st::connectionKind() const
{
    if (connection < 16)
        return NotConnected;
    if (connection < 80)
        return Mezzanine;
    if (connection < 240)
        return Reserved;
    return EmbeddedDevice;
}

DmiQKZBladePortMap::DmiQKZBladePortMap(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ m-Tier Blade Port Mapping Info";
}

void DmiQKZBladePortMap::decode()
{
    if (length < FirstEntry)
        return;
    _take16(4, gbxTableVersion);
    // Only whole entries are counted: a length of 40 gives (40-6)/16 = 2 entries, and the two
    // trailing bytes are ignored.
    const size_t count = (length - FirstEntry) / sizeof(GbXConn_st);
    for (size_t k = 0; k < count; ++k) {
        GbXConn_st entry{};
        // Bytes are copied straight into the struct, which the static_assert holds at exactly 16
        // bytes.
        _takeBytes(FirstEntry + sizeof(GbXConn_st) * k, reinterpret_cast<unsigned char*>(&entry),
                   sizeof(entry));
        gbxConnectors.push_back(entry);
    }
}

void DmiQKZBladePortMap::print()
{
    _printHeader();
    printf("   GbXTableVersion            : 0x%x\n", gbxTableVersion);
    printf("   GbXConnectorEntries Count  : %u\n", static_cast<unsigned>(gbxConnectors.size()));
    for (size_t k = 0; k < gbxConnectors.size(); ++k) {
        // Every entry always has eight port maps, so all eight are printed.
        for (int port = 0; port < 8; ++port) {
            const GbXPortMap_st& map = gbxConnectors[k].portMap[port];
            printf(" GbXConnector %d portMap[%d]:\n", static_cast<int>(k), port);
            printf("   MEZZ Port Number   %d\n", map.mezzPortNumber());
            switch (map.connectionKind()) {
            case GbXPortMap_st::NotConnected:
                printf("   Not Connected\n");
                break;
            case GbXPortMap_st::Mezzanine:
                printf("   Switch Port Connects to MEZZ# %d\n", map.mezzNumber());
                break;
            case GbXPortMap_st::Reserved:
                printf("   Reserved Value\n");
                break;
            case GbXPortMap_st::EmbeddedDevice:
                printf("   Switch Port Connects to Embedded Device on Virtual MEZZ\n");
                break;
            }
            printf("   Port Offset from SVB bay   %d\n", map.portOffset());
            printf("   Bay Width:  %s\n", map.doubleWide() ? "Double Wide" : "Single Wide");
        }
    }
}

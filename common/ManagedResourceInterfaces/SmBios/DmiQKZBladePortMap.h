// OEM type 222: how a blade's mezzanine ports map to the enclosure's switch ports.
#ifndef QDT_DMI_QKZ_BLADE_PORT_MAP_H
#define QDT_DMI_QKZ_BLADE_PORT_MAP_H

#include "DmiElement.h"

// One port of a connector entry, two bytes as the firmware stores them.
struct GbXPortMap_st {
    enum Connection { NotConnected, Mezzanine, Reserved, EmbeddedDevice };

    unsigned char connection;
    unsigned char bay;

    int mezzPortNumber() const { return connection & 0x03; }
    Connection connectionKind() const;
    // The mezzanine a switch port connects to, for Mezzanine connections.
    int mezzNumber() const { return connection / 16; }
    int portOffset() const { return bay & 0x1F; }
    bool doubleWide() const { return (bay & 0x80) != 0; }
};

struct GbXConn_st {
    GbXPortMap_st portMap[8];
};
static_assert(sizeof(GbXConn_st) == 16, "connector entries are copied as stored");

class DmiQKZBladePortMap : public DmiElement {
public:
    static constexpr unsigned char Type = 222;

    explicit DmiQKZBladePortMap(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t gbxTableVersion = 0;
    std::vector<GbXConn_st> gbxConnectors;
};

#endif

// The blade-enclosure adapter: whether this server is a blade in an
// enclosure and, when it is, the enclosure's record and this server's blade
// records. Everything is read once, at construction; only the enclosure's
// firmware version and status are read again, through its data object.
//
//     std::unique_ptr<BladeMRA> blades(BladeMRAFactory(logger));
//     BladeMRADataObject enclosure(logger);
//     if (blades->getEnclosureData(&enclosure) == 0 && enclosure.isBlade()) ...
//
// One thread at a time.
#ifndef QDT_BLADE_MRA_H
#define QDT_BLADE_MRA_H

#include <optional>

#include "BladeDataObject.h"
#include "BladeMRADataObject.h"
#include "Logger.h"
#include "OwnedListWalk.h"

class BladeMRA {
public:
    static constexpr int Ok = 0;
    static constexpr int NoData = 2;

    explicit BladeMRA(Logger& logger);
    ~BladeMRA();
    BladeMRA(const BladeMRA&) = delete;
    BladeMRA& operator=(const BladeMRA&) = delete;

    // NoData when the BMC could not be opened or the server is not in an enclosure.
    int getEnclosureData(BladeMRADataObject* out) const;
    // The blade records: getFirstData starts over, getNextData goes on from
    // the last one given (from the first when none was); NoData at the end.
    int getFirstData(BladeDataObject* out);
    int getNextData(BladeDataObject* out);

private:
    void _initialize();
    // On a Talvoren server, one copy of `blade` per blade chassis of the
    // SMBIOS table, its bay from the chassis record.
    void _addBladesOfChassis(const BladeDataObject& blade);

    Logger _logger;
    std::optional<BladeMRADataObject> _enclosure;
    QDT::OwnedListWalk<BladeDataObject> _blades;
};

// A new adapter, also when nothing could be read; the caller deletes it.
BladeMRA* BladeMRAFactory(Logger& logger);

#endif

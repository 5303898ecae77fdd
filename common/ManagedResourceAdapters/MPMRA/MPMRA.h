// The management-processor adapter: the server's management processors as a
// list of records, their NIC condition and firmware refreshed on request, and
// the host's name written into the processor. A caller gets an adapter from
// mpMRAFactory, walks the records with getFirstData and getNextData (each
// getFirstData reads the processor afresh) and deletes the adapter.
//
// Two data sources: MPMRAKaBMC reads the BMC library, MPMRASMIF talks to the
// processor over its driver's command channel. No device is held open
// between calls; callers serialise their use of one adapter.
#ifndef QDT_MPMRA_H
#define QDT_MPMRA_H

#include <string>

#include "Logger.h"
#include "MPChannelIo.h"
#include "MPMRADataObject.h"
#include "OwnedListWalk.h"
#include "mpData.h"

class MPMRA {
public:
    static constexpr int Done = 0;
    static constexpr int NoMoreData = 2;
    static constexpr int Failed = 3;

    virtual ~MPMRA();
    MPMRA(const MPMRA&) = delete;
    MPMRA& operator=(const MPMRA&) = delete;

    // Writes the host's name into the processor: 0 when done (or nothing to do).
    virtual int setOSHostNameInMP(const std::string& hostName) = 0;
    // Rebuilds the record list from the data source.
    virtual void gatherData() = 0;
    // Replaces `condition` by a fresh reading, or leaves it.
    virtual void getUpdatedMPNicStatus(mpNICCondEnum& condition) = 0;
    // Fills mpFWVer (and mpDate where the source has one): 0 on success.
    virtual int updateMPFW(mpData& record) = 0;

    // Copies the next record into `out`: 0, 2 at the end, 3 for a null object.
    int getData(MPMRADataObject* out);
    // Gathers afresh and copies the first record.
    int getFirstData(MPMRADataObject* out);
    int getNextData(MPMRADataObject* out);
    // Refreshes the NIC condition `object` holds and gives it.
    mpNICCondEnum getUpdatedNicStatus(MPMRADataObject* object);
    // Refreshes the firmware version and date `object` holds: 0, or 3 with
    // `object` as it was.
    int getUpdatedMPFW(MPMRADataObject* object);

    // The placeholder record of a processor that could not be read.
    void fillDataEmpty(mpData& record);

protected:
    explicit MPMRA(Logger& logger);

    QDT::OwnedListWalk<mpData> _records;
    Logger _logger;
};

// Each logs on the caller's logger and gives a new adapter that the caller
// deletes. mpMRAFactory takes the channel source when the first channel
// device exists, else the BMC source; `io` is where the devices are looked
// for and opened.
MPMRA* mpMRAFactory(Logger& logger, MPChannelIo& io = MPChannelIo::system());
MPMRA* mpMRAFactorySMIF(Logger& logger, MPChannelIo& io = MPChannelIo::system());
MPMRA* mpMRAFactoryKaBMC(Logger& logger);

// Whether the driver's first channel device exists; it is not opened.
bool qkpym_device_exists(MPChannelIo& io = MPChannelIo::system());

#endif

// The system-firmware adapter: the ROM the server runs and, when the firmware
// reports one, its redundant image, read once from SMBIOS when the adapter is
// built. A caller gets an adapter from sfwMRAFactory, walks the records with
// getFirstData and getNextData until one answers non-zero, and deletes it.
#ifndef QDT_SFW_MRA_H
#define QDT_SFW_MRA_H

#include "Logger.h"
#include "OwnedListWalk.h"
#include "SFWData.h"
#include "SFWMRADataObject.h"

class SFWMRA {
public:
    explicit SFWMRA(Logger& logger);
    ~SFWMRA();
    SFWMRA(const SFWMRA&) = delete;
    SFWMRA& operator=(const SFWMRA&) = delete;

    // Start over at the first record, or go on: 0 with the record copied into
    // `data`; 2 when no record is left; 3 for a null object. getFirstData
    // starts over also when it then fails.
    int getFirstData(SFWMRADataObject* data);
    int getNextData(SFWMRADataObject* data);

private:
    void _initialize();

    Logger _logger;
    QDT::OwnedListWalk<sfwData> _records;
    // The records are missing because the machine shows no SMBIOS table.
    bool _smbiosAbsent = false;
};

// A new adapter logging on the caller's logger; the caller deletes it.
SFWMRA* sfwMRAFactory(Logger& logger);

#endif

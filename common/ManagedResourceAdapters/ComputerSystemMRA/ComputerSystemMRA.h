// The computer-system adapter: who and what the server is. A caller gets an
// adapter from computerSystemMRAFactory, fills its own data object with
// getFirstData, walks the chassis or blade records if it needs them, and
// deletes the adapter. Every getFirstData gathers everything afresh.
#ifndef QDT_COMPUTER_SYSTEM_MRA_H
#define QDT_COMPUTER_SYSTEM_MRA_H

#include <memory>
#include <vector>

#include "ComputerSystemChassisMRADataObject.h"
#include "ComputerSystemMRADataObject.h"
#include "InterfaceRequests.h"
#include "Logger.h"
#include "OwnedListWalk.h"

class ComputerSystemMRA {
public:
    virtual ~ComputerSystemMRA();

    virtual int getFirstData(bool force, ComputerSystemMRADataObject& data) = 0;
    virtual int getNextData(bool force, ComputerSystemMRADataObject& data) = 0;
    virtual int commitSet(ComputerSystemMRADataObject& data) = 0;
    virtual int getFirstChassisData(bool force, ComputerSystemChassisMRADataObject& data) = 0;
    virtual int getNextChassisData(bool force, ComputerSystemChassisMRADataObject& data) = 0;
    virtual int getFirstBladeData(bool force, ComputerSystemChassisMRADataObject& data) = 0;
    virtual int getNextBladeData(bool force, ComputerSystemChassisMRADataObject& data) = 0;
    // Empties `numbers`, then gives one blade number per chassis record.
    virtual void getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers) = 0;

    // The six bytes of the first listed interface that is not a loopback
    // interface and has a hardware address: 0, or -1 when there is none.
    int _getActiveMACAddress(unsigned char* mac);
    // As above, else the hardware address of "eth0": 0 or -1.
    int _getMACAddress(unsigned char* mac);

protected:
    explicit ComputerSystemMRA(std::shared_ptr<InterfaceRequests> interfaces);

    QDT::OwnedListWalk<ComputerSystemChassisMRADataObject> _chassisList;
    QDT::OwnedListWalk<ComputerSystemChassisMRADataObject> _bladeList;
    std::vector<unsigned int> _bladeNumbers;
    Logger _logger;

private:
    std::shared_ptr<InterfaceRequests> _interfaces;
};

// Logs on the caller's logger and gives a new adapter built on it; null when
// memory runs out. The caller deletes it.
ComputerSystemMRA* computerSystemMRAFactory(Logger& logger);

#endif

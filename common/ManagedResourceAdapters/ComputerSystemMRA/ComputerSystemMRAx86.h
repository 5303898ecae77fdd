// The computer-system adapter of x86 servers: SMBIOS, the BMC, the network
// interfaces and uname.
#ifndef QDT_COMPUTER_SYSTEM_MRA_X86_H
#define QDT_COMPUTER_SYSTEM_MRA_X86_H

#include "ComputerSystemMRA.h"

class DmiSystem;
class SmBios;

class ComputerSystemMRAx86 : public ComputerSystemMRA {
public:
    explicit ComputerSystemMRAx86(Logger& logger);
    // Test seam: the network interfaces asked for the MAC address.
    ComputerSystemMRAx86(Logger& logger, std::shared_ptr<InterfaceRequests> interfaces);
    ~ComputerSystemMRAx86() override;

    int getFirstData(bool force, ComputerSystemMRADataObject& data) override;
    int getNextData(bool force, ComputerSystemMRADataObject& data) override;
    int commitSet(ComputerSystemMRADataObject& data) override;
    int getFirstChassisData(bool force, ComputerSystemChassisMRADataObject& data) override;
    int getNextChassisData(bool force, ComputerSystemChassisMRADataObject& data) override;
    int getFirstBladeData(bool force, ComputerSystemChassisMRADataObject& data) override;
    int getNextBladeData(bool force, ComputerSystemChassisMRADataObject& data) override;
    void getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers) override;

    // Whether the system record's family text names a Talvoren server
    // (exactly) or a Brisvale server (any letter case).
    bool IS_Talvoren(DmiSystem* system);
    bool IS_Brisvale(DmiSystem* system);

    // Fills the shutdown cause and the POST errors from the RXL entries
    // newer than the time stamp kept in the firmware variable "TZEVR1", then
    // stores the current time there.
    void _checkRXLEvent(ComputerSystemMRADataObject& data);

private:
    void _readPartitionNumber();
    void _readIdentity(SmBios& smbios, ComputerSystemMRADataObject& data);
    void _readMACAddress(SmBios* smbios, ComputerSystemMRADataObject& data);
    void _readChassis(SmBios& smbios, ComputerSystemMRADataObject& data);
    void _readChassisList(SmBios& smbios);
    void _readSingleChassis(SmBios& smbios, ComputerSystemMRADataObject& data);
    void _readOperatingSystem(ComputerSystemMRADataObject& data);
    // The time stamp kept in "TZEVR1", 0 when it cannot be read.
    int64_t _readRxlTimestamp();
};

#endif

// Test-side builder of sysfs Fibre Channel trees: each host's directory below
// its PCI function ("sys/devices/pci0000:00/<function>/host<N>") with its
// fc_host and scsi_host attributes, linked from "sys/class/fc_host" and
// "sys/class/scsi_host" as the kernel links them, in a temporary directory
// removed with the object. Point libQDTFcHbaApi at it with
// HBA_SetSysfsRootForTests(tree.root().c_str()).
#ifndef QDT_FC_HOST_TREE_H
#define QDT_FC_HOST_TREE_H

#include <map>
#include <string>

#include "ScratchDirectory.h"

namespace FcHbaTesting {

// One fc_host as a QLogic port shows it. An empty text writes no file.
struct FcHost {
    unsigned number = 0;
    std::string pciFunction = "0000:06:00.0";
    std::string driver = "qla2xxx";  // the SCSI host's proc_name
    std::string nodeName = "0x200000e08b123456";
    std::string portName = "0x210000e08b123456";
    std::string portId = "0x010200";
    std::string portType = "NPort (fabric via point-to-point)";
    std::string portState = "Online";
    std::string speed = "4 Gbit";
    std::string supportedSpeeds = "1 Gbit, 2 Gbit, 4 Gbit";
    std::string maxFrameSize = "2048 bytes";
    std::string fabricName = "0x100000051e345678";
    std::string symbolicName = "QLE2462 FW:v5.06.05 DVR:v8.07.00.08-k";
    std::string supportedClasses = "Class 3";
    std::string supportedFc4s = "0x00 0x00 0x01 0x00 0x00 0x00 0x00 0x01";
    std::string activeFc4s = "0x00 0x00 0x01";
    std::string manufacturer = "QLogic Corporation";
    std::string serialNumber = "RFC0812K12345";
    std::string model = "QLE2462";
    std::string modelDescription = "PCI-Express to 4Gb FC, Dual Channel";
    std::string hardwareVersion = "PR0403";
    std::string driverVersion = "8.07.00.08-k";
    std::string firmwareVersion = "5.06.05 (90d5)";
    std::string optionRomVersion = "2.02";
    // The statistics directory; each counter i (0 to 14, in the HBA API's
    // order) holds i + 1 unless a value is given here by file name.
    bool statistics = true;
    std::map<std::string, std::string> statisticValues;
    // Further files of the SCSI host (a driver's own attributes).
    std::map<std::string, std::string> scsiHostFiles;
    // Remote ports the fc_host found.
    unsigned remotePorts = 0;
};

class FcHostTree {
public:
    FcHostTree();

    const std::string& root() const { return _directory.path(); }

    void addHost(const FcHost& host);
    // Takes the host out of both classes (its directory stays).
    void removeHost(unsigned number);
    void writeFile(const std::string& relative, const std::string& content);

private:
    ScratchDirectory _directory;
};

}  // namespace FcHbaTesting

#endif

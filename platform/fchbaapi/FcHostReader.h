// What one fc_host of the kernel's Fibre Channel transport class tells, read
// into the HBA API records: the fc_host's own attributes and statistics, and
// its SCSI host's attributes where a driver keeps a value only there.
#ifndef QDT_FC_HOST_READER_H
#define QDT_FC_HOST_READER_H

#include "QDTFcHbaApi.h"

#include <string>
#include <vector>

namespace FcHbaApi {

class FcHostReader {
public:
    // root: the directory sysfs lies below, ending in "/"; host: "host3".
    FcHostReader(const std::string& root, const std::string& host);

    // Whether the fc_host is (still) there.
    bool present() const;
    // NPIV virtual ports are no adapters of their own.
    bool isVirtualPort() const;
    // The SCSI host's driver ("qla2xxx"); empty when unknown.
    std::string driverName() const;

    // Each answers false, leaving the record zeroed, when the fc_host is gone
    // (port: also when its port_name cannot be read; statistics: when it
    // keeps none). Texts are cut to their fields.
    bool readAdapterAttributes(HBA_ADAPTERATTRIBUTES& record) const;
    bool readPortAttributes(HBA_PORTATTRIBUTES& record) const;
    // A counter the driver does not keep reads -1 (all ones), as the kernel shows it.
    bool readPortStatistics(HBA_PORTSTATISTICS& record) const;

    // The adapter name this library gives the fc_host: "<vendor>-<driver>-<host>",
    // the vendor named as the vendors' own management libraries are chosen.
    std::string adapterName() const;

    // The fc_host entries below root, ordered by host number.
    static std::vector<std::string> listHosts(const std::string& root);

private:
    std::string _fcHostFile(const std::string& attribute) const;
    std::string _scsiHostFile(const std::string& attribute) const;
    // The attribute's text without its trailing blanks; empty when unreadable.
    static std::string _read(const std::string& path);

    std::string _root;
    std::string _host;
};

// Parsers of the kernel's texts, for the tests.
// "0x200000e08b123456" into 8 bytes, most significant first; false (all 0) when malformed.
bool parseWwn(const std::string& text, HBA_WWN& wwn);
HBA_PORTTYPE parsePortType(const std::string& text);
HBA_PORTSTATE parsePortState(const std::string& text);
// "1 Gbit, 2 Gbit, 4 Gbit" into the speed bits; unknown names add nothing.
HBA_PORTSPEED parseSpeeds(const std::string& text);

}  // namespace FcHbaApi

#endif

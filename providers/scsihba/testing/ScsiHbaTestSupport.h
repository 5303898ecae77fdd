// What the SCSI HBA tests share: the small CIMOM's broker as the framework's,
// a fixed host name, a simulated BMC, a captured log, controller records
// built in memory, and readers of paths and instances.
#ifndef QDT_SCSIHBA_SCSIHBATESTSUPPORT_H
#define QDT_SCSIHBA_SCSIHBATESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "ControllerRecords.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "ScsiMRA.h"
#include "SimulatedBmc.h"
#include "testing/CmpiTestReaders.h"

namespace ScsiHbaTesting {

const char* const HostName = "scsi-host";

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, HostName, length);
    return 0;
}

// Controller records linked in list order, as the SCSI adapter lays them
// out: record i is an LSI U320 controller with serial "SER<i>", port 1, in
// slot 3 + i, status OK, firmware word 259 and driver "mptlinux-3.04.20".
class RecordList {
public:
    explicit RecordList(size_t count) : _records(count)
    {
        for (size_t i = 0; i < count; ++i) {
            scsi_ctlr_info_t& r = _records[i];
            std::snprintf(r.model_name, sizeof r.model_name, "SCSI_CNTRL_MODEL_LSI_U320");
            std::snprintf(r.vendor_name, sizeof r.vendor_name, "LSI");
            std::snprintf(r.drv_name, sizeof r.drv_name, "mptscsih");
            std::snprintf(r.serial_number, sizeof r.serial_number, "SER%u", static_cast<unsigned>(i));
            std::snprintf(r.driver_version, sizeof r.driver_version, "mptlinux-3.04.20");
            r.slot_number = static_cast<int32_t>(3 + i);
            r.ioc_port = 1;
            r.ioc_status = 2;
            r.reported_status = 2;
            r.fw_version = 259;
            r.ctlr_type = SCSI_CTLR_TYPE_MPT;
            r.next = i + 1 < count ? &_records[i + 1] : nullptr;
        }
    }
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    scsi_ctlr_info_t& operator[](size_t i) { return _records.at(i); }
    scsi_ctlr_info_t* head() { return _records.empty() ? nullptr : &_records[0]; }
    size_t size() const { return _records.size(); }

private:
    std::vector<scsi_ctlr_info_t> _records;
};

// The SCSI adapter keeps its records for the process; each test starts without any.
inline void releaseControllerRecords()
{
    while (start_ptr) {
        scsi_ctlr_info_t* next = start_ptr->next;
        std::free(start_ptr);
        start_ptr = next;
    }
    cntrl_ptr = nullptr;
    nScsiHosts = 0;
}

using QDT::testing::describe;
using QDT::testing::keyNames;
using QDT::testing::properties;
using QDT::testing::propertyNames;
using QDT::testing::statusOf;
using QDT::testing::typeOf;
using QDT::testing::valueOf;

class ScsiHbaTest : public ::testing::Test {
protected:
    ScsiHbaTest()
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~ScsiHbaTest() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    BmcSimulation bmc;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
};

}  // namespace ScsiHbaTesting

#endif

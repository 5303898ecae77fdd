// The controller records built from the scan table, their model table, and
// their refresh through the driver.
#include "ScsiMRA.h"

#include "Logger.h"
#include "MptCtl.h"
#include "ScsiText.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

Logger gScsiMRALog("QDTSCSIHBA");

// Head of the record list; records are appended at the tail, so the list keeps the order in which
// controllers were first built.
scsi_ctlr_info_t* start_ptr = nullptr;
// Shared cursor: recordOfIoc leaves it on the match or null, a build leaves it on the new record,
// and a refresh pass leaves it null.
scsi_ctlr_info_t* cntrl_ptr = nullptr;

namespace {

// Replaced by the scan entry's host number at the end of update_SCSI_controller_info.
constexpr int32_t kHostNumberUnset = -1;
constexpr int32_t kFixedWordA = 2;
constexpr int32_t kFixedWordB = 3;
constexpr int32_t kFixedWordC = 2;

// One row of the model table; a null text keeps what the record holds.
struct ModelRow {
    int code;
    const char* modelKey;
    const char* vendor;
    const char* driverModule;
};

// Searched by code, and the first matching row wins. Codes 8 and 11 never reach it, and any other
// unlisted code gets drv_name "unknown" while keeping its model and vendor texts. For example, the
// generic code 16 sets only model_name.
constexpr ModelRow kModels[] = {
    {12, nullptr, nullptr, "aic7xxx"},
    {14, "SCSI_CNTRL_MODEL_LSI_U320", "LSI", nullptr},
    {15, "SCSI_CNTRL_MODEL_LSI_U320R", "LSI", nullptr},
    {16, "SCSI_CNTRL_GENERIC", nullptr, nullptr},
    {17, "SCSI_CNTRL_MODEL_LSI_U320G2", "LSI", nullptr},
    {18, "SCSI_CNTRL_MODEL_LSI_U320G1", "LSI", nullptr},
    {19, "SCSI_CNTRL_MODEL_LSIU320E", "LSI", nullptr},
};

// The Symbios family (codes 8 and 11) takes its module from the driver name.
const char* symbiosModule()
{
    // Returns the first module name that equals driver_name within its 20 bytes, else "unknown".
    for (const char* module : {"ncr53c8xx", "sym53c8xx"})
        if (std::strncmp(driver_name, module, sizeof driver_name) == 0)
            return module;
    return "unknown";
}

template <size_t N> void setText(char (&target)[N], const char* text)
{
    // Truncates to N-1 characters and always terminates the text, so "mptscsih" fits the 19-byte
    // drv_name.
    std::snprintf(target, N, "%s", text);
}

void applyModelTable(scsi_ctlr_info_t& record, int code)
{
    // The Symbios codes set only the driver module, leaving the model and vendor texts as they
    // were.
    if (code == 8 || code == 11) {
        setText(record.drv_name, symbiosModule());
        return;
    }
    for (const ModelRow& row : kModels) {
        if (row.code != code)
            continue;
        if (row.modelKey)
            setText(record.model_name, row.modelKey);
        if (row.vendor)
            setText(record.vendor_name, row.vendor);
        if (row.driverModule)
            setText(record.drv_name, row.driverModule);
        return;
    }
    setText(record.drv_name, "unknown");
}

bool validIndex(int index)
{
    return index >= 0 && index < SCSI_MAX_CONTROLLERS;
}

scsi_ctlr_info_t* recordOfIoc(int32_t ioc)
{
    // Only MPT records are matched, so a record of another type with the same IOC number is
    // skipped.
    for (cntrl_ptr = start_ptr; cntrl_ptr; cntrl_ptr = cntrl_ptr->next)
        if (cntrl_ptr->ctlr_type == SCSI_CTLR_TYPE_MPT && cntrl_ptr->ioc_number == ioc)
            return cntrl_ptr;
    return nullptr;
}

// Replaces what the driver reports now; a failed request keeps the old values.
void refresh(scsi_ctlr_info_t& record)
{
    const mptctl_system_t& system = *mptctl_system();
    // Opened for each record refreshed; if the open fails, the record is left unchanged.
    const int fd = system.open(system.context, MPTCTL_CONTROL_DEVICE, O_RDONLY);
    if (fd < 0)
        return;
    mptctl_controller_info_t controller{};
    controller.ioc_number = static_cast<uint32_t>(record.ioc_number);
    controller.max_data_size = sizeof controller;
    // The firmware and driver version are taken only when the request succeeds and the IOC is
    // still a parallel-SCSI adapter.
    if (glnscsid_logic_ioctl(fd, MPTCTL_CONTROLLER_INFO, &controller) == 0 &&
        controller.adapter_type == MPTCTL_ADAPTER_TYPE_SCSI) {
        record.fw_version = controller.firmware_version;
        QDT::copyText(record.driver_version, controller.driver_version);
    }
    mptctl_host_info_t host{};
    host.ioc_number = static_cast<uint32_t>(record.ioc_number);
    // Requested even when the controller-information request failed; the status and serial number
    // are replaced independently of it.
    if (glnscsid_logic_ioctl(fd, MPTCTL_HOST_INFO, &host) == 0) {
        record.ioc_status = host.ioc_status;
        QDT::copyText(record.serial_number, host.serial_number, QDT::SerialNumberBytes);
    }
    system.close(system.context, fd);
}

} // namespace

extern "C" {

scsi_ctlr_info_t* do_controller_poll(int build)
{
    if (build == 1) {
        // Builds at most min(nScsiHosts, 32) entries, and a failed build does not stop the rest.
        for (int64_t i = 0; i < nScsiHosts && i < SCSI_MAX_CONTROLLERS; ++i)
            build_SCSI_controller_list(static_cast<int>(i));
    } else {
        do_init_controller();
    }
    return start_ptr;
}

int build_SCSI_controller_list(int index)
{
    if (!validIndex(index))
        return -1;
    // A controller listed before keeps its record (the provider holds
    // pointers to it) and takes the new scan's values; the status it last
    // reported stays the provider's.
    if (scsi_ctlr_info_t* listed = recordOfIoc(scsi_cntrl[index].ioc_number)) {
        // Saved because update_SCSI_controller_info resets reported_status to the scan's status.
        const uint32_t reported = listed->reported_status;
        update_SCSI_controller_info(index, listed);
        listed->reported_status = reported;
        return 0;
    }
    // Zero-filled, so every text and reserved field starts empty and terminated.
    scsi_ctlr_info_t* record = static_cast<scsi_ctlr_info_t*>(std::calloc(1, sizeof(scsi_ctlr_info_t)));
    if (!record)
        return -1;
    // Placeholders; update_SCSI_controller_info overwrites each of them after the record is
    // linked.
    record->slot = index;
    record->model_code = 1;
    record->fixed_word_b = kFixedWordB;
    record->host_number = kHostNumberUnset;
    record->next = nullptr;
    if (!start_ptr) {
        start_ptr = record;
    } else {
        // Walks to the tail so that the new record is appended.
        for (cntrl_ptr = start_ptr; cntrl_ptr->next; cntrl_ptr = cntrl_ptr->next) {
        }
        cntrl_ptr->next = record;
    }
    cntrl_ptr = record;
    return update_SCSI_controller_info(index, record);
}

int update_SCSI_controller_info(int index, scsi_ctlr_info_t* record)
{
    if (!validIndex(index) || !record)
        return -1;
    const scsi_cntrl_t& entry = scsi_cntrl[index];
    scsi_ctlr_info_t& r = *record;
    // Set on every update as well as on a build, so a reused record keeps the same fixed words.
    r.fixed_word_a = kFixedWordA;
    r.fixed_word_b = kFixedWordB;
    r.fixed_word_c = kFixedWordC;
    r.host_number = kHostNumberUnset;

    r.slot = entry.slot_number;
    r.slot_number = entry.slot_number;
    r.ioc_port = entry.port;
    // For example, PCI function 0 gives channel 1.
    r.channel = entry.pci_function + 1;
    r.model_code = entry.model_code;
    // Keeps the low 32 bits; a base address of 0xD000 is stored as 53248.
    r.base_address = static_cast<int32_t>(entry.base_address & 0xFFFFFFFFu);
    r.fw_version = entry.fw_version;
    QDT::copyText(r.driver_version, entry.driver_version);
    QDT::copyText(r.serial_number, entry.serial_number, QDT::SerialNumberBytes);
    r.ioc_status = static_cast<uint32_t>(entry.ioc_status);
    r.reported_status = r.ioc_status;
    QDT::copyText(r.vendor_name, entry.vendor_text);
    QDT::copyText(r.model_key, entry.model_text);

    // A slot number of 3 gives "Slot 3".
    std::snprintf(r.location, sizeof r.location, "Slot %d", static_cast<int>(entry.slot_number));
    // Runs after the scan texts are copied, so a matching row overrides the vendor and model
    // texts. For MPT entries, the next line replaces whatever driver module the table set.
    applyModelTable(r, entry.model_code);
    if (entry.ctlr_type == SCSI_CTLR_TYPE_MPT)
        setText(r.drv_name, "mptscsih");

    r.host_number = entry.host_number;
    r.ctlr_type = entry.ctlr_type;
    r.ioc_number = entry.ioc_number;
    // Overwrites the model_text copied above, so model_key ends equal to model_name.
    QDT::copyText(r.model_key, r.model_name);
    return 0;
}

void do_init_controller(void)
{
    // Only MPT records are refreshed, and the cursor ends null.
    for (cntrl_ptr = start_ptr; cntrl_ptr; cntrl_ptr = cntrl_ptr->next)
        if (cntrl_ptr->ctlr_type == SCSI_CTLR_TYPE_MPT)
            refresh(*cntrl_ptr);
}

} // extern "C"

/*
 * Turns SCSI controller records of a linked list into views with names, captions and statuses.
 * ControllerRecords keeps the list head under a mutex. view copies one record and marks whether an
 * earlier record shares its serial number or slot, so unique names gain an index suffix only on
 * repeats.
 */
#include "ControllerRecords.h"

namespace QDT {

namespace {

// The PCI slot number a controller without one reports.
constexpr int32_t EmbeddedSlot = 255;

// Appends a colon and the index only when repeated: text ABC, repeated, index 2 gives ABC:2; not
// repeated gives ABC.
std::string withIndex(const std::string& text, bool repeated, int index)
{
    return repeated ? text + ":" + std::to_string(index) : text;
}

}  // namespace

std::string ControllerView::serialNumber() const
{
    return fieldText(record.serial_number);
}

std::string ControllerView::modelName() const
{
    return fieldText(record.model_name);
}

std::string ControllerView::vendorName() const
{
    return fieldText(record.vendor_name);
}

std::string ControllerView::driverName() const
{
    return fieldText(record.drv_name);
}

std::string ControllerView::driverVersion() const
{
    return fieldText(record.driver_version);
}

std::string ControllerView::uniqueSerialNumber() const
{
    return withIndex(serialNumber(), serialRepeated, index);
}

std::string ControllerView::locationName() const
{
    return "PCISLOT-" + std::to_string(record.slot_number);
}

std::string ControllerView::uniqueLocationName() const
{
    return withIndex(locationName(), slotRepeated, index);
}

std::string ControllerView::slotPhrase() const
{
    // Slot 255 reads as Embedded; slot 3 gives in slot 3, so a caption reads like M port 1 in slot
    // 3.
    if (record.slot_number == EmbeddedSlot)
        return " in Embedded slot";
    return " in slot " + std::to_string(record.slot_number);
}

std::string ControllerView::caption() const
{
    return modelName() + " port " + std::to_string(record.ioc_port) + slotPhrase();
}

operationalStatus ControllerView::status() const
{
    return controllerOperationalStatus(record.ioc_status);
}

operationalStatus controllerOperationalStatus(uint32_t iocStatus)
{
    // Status 2 is OK, 3 is Error and 1 is Other; any other value, 0 included, is Unknown.
    switch (iocStatus) {
    case 2:
        return OpStatusOK;
    case 3:
        return OpStatusError;
    case 1:
        return OpStatusOther;
    default:
        return OpStatusUnknown;
    }
}

void ControllerRecords::setList(scsi_ctlr_info_t* head)
{
    std::lock_guard<std::mutex> hold(_lock);
    // Only the pointer is kept; the list stays the caller's and must stay valid while views are
    // made from it.
    _head = head;
}

ControllerView ControllerRecords::view(const scsi_ctlr_info_t* record, int index) const
{
    std::lock_guard<std::mutex> hold(_lock);
    ControllerView view;
    view.record = *record;
    // The copy's next is cleared so the view does not point into the list.
    view.record.next = nullptr;
    view.index = index;
    const std::string serial = view.serialNumber();
    bool serialRepeated = false, slotRepeated = false;
    for (const scsi_ctlr_info_t* earlier = _head; earlier; earlier = earlier->next) {
        // The first record with a given serial or slot gets no mark; with serials A, B, A only the
        // third is marked repeated.
        if (earlier == record) {
            // Only a record of the list has earlier records.
            view.serialRepeated = serialRepeated;
            view.slotRepeated = slotRepeated;
            break;
        }
        serialRepeated = serialRepeated || fieldText(earlier->serial_number) == serial;
        slotRepeated = slotRepeated || earlier->slot_number == record->slot_number;
    }
    return view;
}

std::vector<scsi_ctlr_info_t> ControllerRecords::copyList(const scsi_ctlr_info_t* head) const
{
    std::lock_guard<std::mutex> hold(_lock);
    std::vector<scsi_ctlr_info_t> records;
    // Walks from the given head, not the stored one, copying each record with next cleared.
    for (const scsi_ctlr_info_t* record = head; record; record = record->next) {
        records.push_back(*record);
        records.back().next = nullptr;
    }
    return records;
}

}  // namespace QDT

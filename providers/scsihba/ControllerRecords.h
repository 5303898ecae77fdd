// The SCSI adapter's controller records as the plug-in's objects read them.
//
// The records belong to the adapter library, and the worker has the library
// rewrite them in place while request threads read them. One lock covers
// them: the worker's refresh runs under it (update), and every object copies
// what it reads under it (view, copyList) and builds its path or instance
// from the copy. The lock is not recursive and is never held across a broker
// up-call.
#ifndef QDT_SCSIHBA_CONTROLLERRECORDS_H
#define QDT_SCSIHBA_CONTROLLERRECORDS_H

#include <mutex>
#include <string>
#include <vector>

#include "OperationalStatus.h"
#include "ScsiMRA.h"

namespace QDT {

// One controller as of one moment: a copy of its record and what the
// records before it share with it.
struct ControllerView {
    scsi_ctlr_info_t record;  // a copy; next is cleared
    int index = 0;            // the record's position in the list, from 0
    bool serialRepeated = false;  // an earlier record has the same serial number text
    bool slotRepeated = false;    // an earlier record has the same slot number

    // The record's texts, read within their fields (a full field has no terminator).
    std::string serialNumber() const;
    std::string modelName() const;
    std::string vendorName() const;
    std::string driverName() const;
    std::string driverVersion() const;

    // The serial number; ":" and the index follow when an earlier record has the same one.
    std::string uniqueSerialNumber() const;
    // "PCISLOT-" and the slot number.
    std::string locationName() const;
    // The location name; ":" and the index follow when an earlier record has the same slot.
    std::string uniqueLocationName() const;
    // " in Embedded slot" for slot 255, else " in slot " and the number.
    std::string slotPhrase() const;
    // The model, " port ", the port number and the slot phrase.
    std::string caption() const;
    // The controller status word as a CIM operational status.
    operationalStatus status() const;
};

// 2 OK, 3 Error, 1 Other, any other word Unknown.
operationalStatus controllerOperationalStatus(uint32_t iocStatus);

// The text of a driver record's field: up to its first zero byte, never beyond the field.
template <size_t N>
std::string fieldText(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return std::string(field, length);
}

class ControllerRecords {
public:
    ControllerRecords() = default;
    ControllerRecords(const ControllerRecords&) = delete;
    ControllerRecords& operator=(const ControllerRecords&) = delete;

    // The head of the adapter's list, against which repeated texts are found; null for none.
    void setList(scsi_ctlr_info_t* head);

    // The record at that position of the list, copied under the lock.
    ControllerView view(const scsi_ctlr_info_t* record, int index) const;
    // Every record from head on, copied under the lock.
    std::vector<scsi_ctlr_info_t> copyList(const scsi_ctlr_info_t* head) const;

    // Runs body under the lock: the refresh of the records in place.
    template <class Body>
    auto update(Body&& body)
    {
        std::lock_guard<std::mutex> hold(_lock);
        return body();
    }

private:
    mutable std::mutex _lock;
    const scsi_ctlr_info_t* _head = nullptr;
};

}  // namespace QDT

#endif

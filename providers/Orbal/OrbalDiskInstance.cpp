/*
 * Maps a physical disk's status to the HealthState, OperationalStatus and StatusDescriptions
 * shared by its extent and its drive, by searching an ordered table for the first row that fits.
 * It also builds the common base of the disk classes, which copies the disk's serial, naming
 * serial, model, place and paths once at construction and makes key texts from them. The key texts
 * use the naming serial, so a disk whose serial another disk of its snapshot also reported gets an
 * empty serial part.
 */
#include "OrbalDiskInstance.h"

namespace QDT {

namespace {

// One row of the disk status mapping, tested in order against the disk's
// status taken as a signed number; the first that fits gives one or two
// elements of OperationalStatus and StatusDescriptions.
struct DiskStatusRow {
    // Second picks the second array element: None leaves both arrays with one element, Fixed adds
    // secondStatus and Status adds the disk status itself.
    enum class Second { None, Fixed, Status };  // Status: the disk status cut to 16 bits

    // Captureless lambdas convert to this function pointer, which lets the whole table be
    // constexpr.
    bool (*fits)(int status);
    uint16_t healthState;
    uint16_t operationalStatus;
    const char* description;
    Second second;
    uint16_t secondStatus;  // for Fixed
    const char* secondDescription;
};

constexpr int FirstExtendedStatus = 0x8000;
constexpr const char* Failed = "Physical Disk has failed.";
constexpr const char* Working = "Physical Disk is operating properly";
constexpr const char* Degraded = "Physical Disk is degraded.";

// Row order decides the result, because the "< 0x8000" row sits after the five named rows and
// before the extended ones. A named status is taken by its own row first, and any other status
// below 0x8000 becomes Unknown with HealthState 0 and OperationalStatus {0}.
constexpr DiskStatusRow DiskStatusRows[] = {
    {[](int s) { return s == diskStatusErrorWithPath; }, 25, 6, Failed, DiskStatusRow::Second::Fixed, 0x8003,
     "Physical Disk has had a failure on all of its paths."},
    {[](int s) { return s == diskStatusRebuilding; }, 5, 2, Working, DiskStatusRow::Second::Fixed, 0x8005,
     "Physical Disk data is being rebuilt."},
    {[](int s) { return s == diskStatusOK; }, 5, 2, Working, DiskStatusRow::Second::None, 0, nullptr},
    {[](int s) { return s == diskStatusPredictiveFailure; }, 10, 5, "Physical Disk is predicted to fail.",
     DiskStatusRow::Second::None, 0, nullptr},
    {[](int s) { return s == diskStatusError; }, 25, 6, Failed, DiskStatusRow::Second::None, 0, nullptr},
    {[](int s) { return s < FirstExtendedStatus; }, 0, 0, "Physical Disk Unknown", DiskStatusRow::Second::None, 0,
     nullptr},
    {[](int s) { return s == 0x8000; }, 10, 3, Degraded, DiskStatusRow::Second::Status, 0,
     "Physical Disk has secure erase queued."},
    {[](int s) { return s == diskStatusEraseInProgress; }, 10, 3, Degraded, DiskStatusRow::Second::Status, 0,
     "Physical Disk has secure erase in progress."},
    {[](int s) { return s == diskStatusEraseCompleted; }, 10, 3, Degraded, DiskStatusRow::Second::Status, 0,
     "Physical Disk has completed secure erase."},
    {[](int s) { return s == diskStatusPathInError; }, 10, 3, Degraded, DiskStatusRow::Second::Status, 0,
     "Physical Disk has had a failure on one of its paths."},
    {[](int) { return true; }, 10, 3, Degraded, DiskStatusRow::Second::Status, 0,
     "Physical Disk has unknown extended status."},
};

}  // namespace

Orbal::DiskStatus Orbal::diskStatusOf(OrbalPhysicalDiskStatusEnum diskStatus)
{
    // The enum is taken as an int so that every row test compares signed values.
    const int status = diskStatus;
    DiskStatus out;
    // The last row fits any status, so a row is always found and out never keeps its default. For
    // example, a status of 0x8000 that no earlier row takes fits the erase-queued row and gives
    // healthState 10, operationalStatus {3, 32768} and descriptions {Degraded, "...secure erase
    // queued."}.
    for (const DiskStatusRow& row : DiskStatusRows) {
        if (!row.fits(status))
            continue;
        out.healthState = row.healthState;
        out.operationalStatus = {row.operationalStatus};
        out.descriptions = {row.description};
        if (row.second != DiskStatusRow::Second::None) {
            const bool fixed = row.second == DiskStatusRow::Second::Fixed;
            // For Status rows the cast keeps only the low 16 bits of the status.
            out.operationalStatus.push_back(fixed ? row.secondStatus : static_cast<uint16_t>(status));
            out.descriptions.push_back(row.secondDescription);
        }
        // The loop stops at the first fitting row, so any later row that would also fit is
        // ignored.
        break;
    }
    return out;
}

// Initializers run in the header's declaration order, which puts _serialNumber before
// _namingSerial and _paths before _portString. Both earlier fields are read by later initializers
// here, so reordering those fields would make the later ones read members that are not yet built.
OrbalDiskInstance::OrbalDiskInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                     int controllerIndex, const OrbalPhysicalDisk& disk, OrbalController* controller,
                                     const OrbalSerialNames& serials)
    : OrbalInstance(logger, nameSpace, className, controllerIndex, controller),
      _serialNumber(disk.getSerialNumber()), _namingSerial(serials.of(_serialNumber)), _model(disk.getModel()),
      _box(disk.getBox()),
      _enclosureBoxNumber(disk.getEnclosureBoxNumber()), _bay(disk.getBay()), _paths(disk.getLastAllPhysicalPaths()),
      _portString(pathsToPortStr(_paths))
{
}

std::string OrbalDiskInstance::_modelSerialKey() const
{
    // This uses the naming serial, so a disk with a repeated serial and model "MODEL 146" gets
    // "MODEL146-".
    return removeWhitespace(_model) + "-" + removeWhitespace(_namingSerial);
}

std::string OrbalDiskInstance::_boxBayKey() const
{
    // The key is built from the enclosure box number, not from _box.
    return std::to_string(_enclosureBoxNumber) + ":" + std::to_string(_bay);
}

std::string OrbalDiskInstance::_controllerBoxBayKey() const
{
    return std::to_string(_controllerIndex) + "-" + _boxBayKey();
}

}  // namespace QDT

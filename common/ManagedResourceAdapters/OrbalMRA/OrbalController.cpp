// The controller object: construction, the copies of the current values and
// of the last snapshots, configured arrays and locate LEDs. The update is in
// OrbalControllerUpdate.cpp.
#include "OrbalController.h"

#include "AutoMutex.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

// Creates both data pages before anything else, so the page accessors always find a live page.
// With _pageIndex at 0, page 0 is the background page (0 & 1 = 0) and page 1 the foreground one (1
// - 0).
OrbalController::OrbalController()
{
    _pages[0] = std::make_unique<OrbalControllerPrivateData>();
    _pages[1] = std::make_unique<OrbalControllerPrivateData>();
}

// Delegates first so both pages exist, then copies the logger and adds this class's tag to its
// source before the first message.
OrbalController::OrbalController(Logger& logger) : OrbalController()
{
    _logger = logger;
    _logger.appendLogSource(":OrbalController");
    _logger.info("cxtor()");
}

// The three mutexes come from PTHREAD_MUTEX_INITIALIZER and are destroyed here, so no other thread
// may still be calling into the controller when it is deleted.
OrbalController::~OrbalController()
{
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_pageLock);
    pthread_mutex_destroy(&_snapshotLock);
    pthread_mutex_destroy(&_updateLock);
}

// ---------------------------------------------------------------------------
// Current values

OrbalControllerData OrbalController::getOLData() const
{
    // The whole data object is copied while pageLock is held, so a reader never sees a
    // half-published update.
    QDT::AutoMutex lock(&_pageLock);
    return _currentData;
}

void OrbalController::_setOLData(const OrbalControllerData& data)
{
    // Declaring replaced before the lock matters: locals die in reverse order, so the lock is
    // released first and the old data are destroyed afterwards. The copy of the new data is also
    // made before the lock is taken.
    OrbalControllerData replaced = data;  // the old data are freed after the lock is released
    QDT::AutoMutex lock(&_pageLock);
    std::swap(_currentData, replaced);
}

std::vector<OrbalLogicalDisk> OrbalController::getAllLogicalDisks() const
{
    // The vector is created outside the lock and filled from the foreground page under it. Only
    // the page read is serialised with the page flip.
    std::vector<OrbalLogicalDisk> drives;
    QDT::AutoMutex lock(&_pageLock);
    _foreground_page().get_logical_disks(drives);
    return drives;
}

std::vector<OrbalPhysicalDisk> OrbalController::getAllPhysicalDisks() const
{
    std::vector<OrbalPhysicalDisk> disks;
    QDT::AutoMutex lock(&_pageLock);
    _foreground_page().get_physical_disks(disks);
    return disks;
}

std::vector<OrbalEnclosure> OrbalController::getAllEnclosures() const
{
    std::vector<OrbalEnclosure> enclosures;
    QDT::AutoMutex lock(&_pageLock);
    _foreground_page().get_enclosures(enclosures);
    return enclosures;
}

// Unlike the getters above, this one fills the caller's vector rather than returning a new one.
void OrbalController::getPZTArrays(std::vector<OrbalPZTArray>& out) const
{
    QDT::AutoMutex lock(&_pageLock);
    _foreground_page().get_pzt_arrays(out);
}

// ---------------------------------------------------------------------------
// Last snapshots: copied under the lock, old values freed after it.

namespace {

template <typename T>
void copyOut(pthread_mutex_t* mutex, const T& from, T& out)
{
    QDT::AutoMutex lock(mutex);
    out = from;
}

// value, holding the old member after the swap, outlives the lock.
template <typename T>
void replace(pthread_mutex_t* mutex, T& member, T value)
{
    // value is taken by value, so the caller's copy, or the move in setLastLogicalDisks, is made
    // before the lock is taken. Only a swap happens under it.
    QDT::AutoMutex lock(mutex);
    std::swap(member, value);
}

}  // namespace

void OrbalController::getLastOLData(OrbalControllerData& out) const
{
    copyOut(&_snapshotLock, _lastData, out);
}

void OrbalController::setLastOLData(const OrbalControllerData& data)
{
    replace(&_snapshotLock, _lastData, data);
}

void OrbalController::getLastLogicalDisks(std::vector<OrbalLogicalDisk>& out) const
{
    copyOut(&_snapshotLock, _lastLogicalDisks, out);
}

void OrbalController::setLastLogicalDisks(std::vector<OrbalLogicalDisk> drives)
{
    replace(&_snapshotLock, _lastLogicalDisks, std::move(drives));
}

void OrbalController::getLastPZTArrays(std::vector<OrbalPZTArray>& out) const
{
    copyOut(&_snapshotLock, _lastPZTArrays, out);
}

void OrbalController::setLastPZTArrays(const std::vector<OrbalPZTArray>& arrays)
{
    replace(&_snapshotLock, _lastPZTArrays, arrays);
}

std::vector<OrbalEnclosure> OrbalController::getLastAllEnclosures() const
{
    QDT::AutoMutex lock(&_snapshotLock);
    return _lastEnclosures;
}

void OrbalController::setLastAllEnclosures(const std::vector<OrbalEnclosure>& enclosures)
{
    replace(&_snapshotLock, _lastEnclosures, enclosures);
}

std::vector<OrbalPhysicalDisk> OrbalController::getLastAllPhysicalDisks() const
{
    // The last physical disks are guarded by pageLock, not snapshotLock. getLastPhysicalDisk and
    // setLastAllPhysicalDisks use the same lock.
    QDT::AutoMutex lock(&_pageLock);
    return _lastPhysicalDisks;
}

void OrbalController::setLastAllPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks)
{
    replace(&_pageLock, _lastPhysicalDisks, disks);
}

namespace {

// Copies the element at the index found, under the lock that guards the vector.
template <typename T, typename Find>
bool copyFound(pthread_mutex_t* mutex, const std::vector<T>& from, Find find, T& out)
{
    // The search and the copy run under one hold of the lock, so the index found is still valid
    // for the vector when the element is copied.
    QDT::AutoMutex lock(mutex);
    const int index = find(from);
    if (index < 0)
        return false;
    out = from[static_cast<size_t>(index)];
    return true;
}

}  // namespace

bool OrbalController::getLastLogicalDisk(const std::string& serialNumber, OrbalLogicalDisk& out, int* index) const
{
    return copyFound(
        &_snapshotLock, _lastLogicalDisks,
        [&](const std::vector<OrbalLogicalDisk>& drives) {
            // *index is written only on a match, so on a miss the caller's value is left as it
            // was.
            const int found = findLogicalDiskInVector(serialNumber, drives);
            if (index && found >= 0)
                *index = found;
            return found;
        },
        out);
}

bool OrbalController::getLastPhysicalDisk(const std::string& serialNumber, int enclosureBoxNumber, int bay,
                                          OrbalPhysicalDisk& out) const
{
    return copyFound(
        &_pageLock, _lastPhysicalDisks,
        [&](const std::vector<OrbalPhysicalDisk>& disks) {
            return findPhysicalDiskInVector(serialNumber, enclosureBoxNumber, bay, disks);
        },
        out);
}

bool OrbalController::getLastEnclosure(unsigned int enclosureBoxNumber, OrbalEnclosure& out) const
{
    return copyFound(
        &_snapshotLock, _lastEnclosures,
        [&](const std::vector<OrbalEnclosure>& enclosures) {
            return findEnclosureInVector(enclosureBoxNumber, enclosures);
        },
        out);
}

// ---------------------------------------------------------------------------
// Configured arrays and locate LEDs

std::vector<OrbalPhysicalDisk> OrbalController::PZTArrayToPhysicals(const OrbalPZTArray& array) const
{
    // The data disks come first and the spares are appended. For example, 3 data disks and 1 spare
    // give 4 entries, with the spare last.
    std::vector<OrbalPhysicalDisk> disks = array.getDataDisks();
    const std::vector<OrbalPhysicalDisk> spares = array.getSpareDisks();
    disks.insert(disks.end(), spares.begin(), spares.end());
    return disks;
}

template <typename Blink>
int OrbalController::_identify(Blink blink)
{
    // The data copy takes pageLock itself, so it comes first.
    const OrbalControllerData data = getOLData();
    const OrbalControllerAddress address = data.get_controller_address();
    // pageLock is held across open, blink and close. This means no page flip can swap the
    // foreground page during a blink, and identify calls on one controller run one at a time.
    QDT::AutoMutex lock(&_pageLock);
    // O_NOFOLLOW refuses a device path whose last component is a symbolic link, and O_CLOEXEC
    // keeps the descriptor out of child processes. A failed open returns -1 before the page is
    // used.
    const int fd = ::open(address.get_device_node(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    // blink's result is returned unchanged, and the descriptor is closed whatever that result is.
    const int result = blink(_foreground_page(), fd);
    ::close(fd);
    return result;
}

int OrbalController::identifyPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks, unsigned int duration)
{
    // The lambda captures disks and duration by reference. This holds because _identify calls it
    // before returning, while they are still alive.
    return _identify([&](const OrbalControllerPrivateData& page, int fd) {
        return page.blink_physical_disks(fd, disks, duration);
    });
}

int OrbalController::identifyAllPhysicalDisks(unsigned int duration)
{
    return _identify(
        [&](const OrbalControllerPrivateData& page, int fd) { return page.blink_all_physical_disks(fd, duration); });
}

int OrbalController::identifyLogicalDisks(const std::vector<OrbalLogicalDisk>& drives, unsigned int duration)
{
    return _identify([&](const OrbalControllerPrivateData& page, int fd) {
        return page.blink_physical_disks(fd, drives, duration);
    });
}

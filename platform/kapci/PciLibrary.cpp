// The C calls of libkapci over the entries read from sysfs, shared by every
// user in the process under one reference count.
#include <cstddef>
#include <mutex>
#include <string>

#include "PciSysfsReader.h"
#include "kapci.h"

// The record keeps the byte layout its users were written against.
static_assert(offsetof(PciSlotData, slot) == 12 && offsetof(PciSlotData, domain) == 16 &&
              offsetof(PciSlotData, function) == 28 && offsetof(PciSlotData, bus_clock_mhz) == 40 &&
              offsetof(PciSlotData, slot_clock_mhz) == 42 && offsetof(PciSlotData, link_width) == 46 &&
              offsetof(PciSlotData, bus_type) == 48 && offsetof(PciSlotData, config_header) == 312 &&
              offsetof(PciSlotData, description) == 328 && offsetof(PciSlotData, prog_if) == 656 &&
              offsetof(PciSlotData, base_class) == 658 && offsetof(PciSlotData, class_text) == 659 &&
              offsetof(PciSlotData, device_id) == 740 && offsetof(PciSlotData, subsystem_vendor_id) == 746 &&
              offsetof(PciSlotData, revision) == 748 && offsetof(PciSlotData, embedded) == 902 &&
              offsetof(PciSlotData, device_absent) == 903 && offsetof(PciSlotData, root_complex) == 905 &&
              offsetof(PciSlotData, root_port) == 906 && sizeof(PciSlotData) == 912,
              "PciSlotData layout");

namespace {

// State shared by every caller in the process: references counts successful PCI_initLib calls not
// yet closed, entries holds the records while that count is above zero, and root is where the next
// first open reads sysfs. Each C call that touches them takes mutex first.
struct Library {
    std::mutex mutex;
    int references = 0;
    PciEntries entries;
    std::string root = "/";
};

// A function-local static is built on first use, and C++11 makes that construction thread-safe, so
// no caller depends on static initialisation order.
Library& library()
{
    static Library instance;
    return instance;
}

// Linear search returning the first match. Entries marked device_absent are skipped, so an empty
// slot never answers a lookup; in the tests, 0:5.0 matches only the empty slot 5, so the result is
// null.
const PciEntry* findFunction(const PciEntries& entries, unsigned int domain, unsigned int bus,
                             unsigned int device, unsigned int function)
{
    for (const auto& entry : entries) {
        const PciSlotData& d = entry->data;
        if (!d.device_absent && d.domain == domain && d.bus == bus && d.device == device && d.function == function)
            return entry.get();
    }
    return nullptr;
}

}  // namespace

extern "C" {

// Only the first reference reads sysfs; later calls just count, so changes in the tree are seen
// only after every reference is closed. A failed read returns PCI_E_NO_SYSFS with the count still
// 0.
int PCI_initLib(void* reserved1, void* reserved2)
{
    if (reserved1 != nullptr || reserved2 != nullptr)
        return PCI_E_INVALID_ARGUMENT;
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0 && !readPciSysfs(lib.root, lib.entries))
        return PCI_E_NO_SYSFS;
    ++lib.references;
    return 0;
}

// The last close clears the entries, after which no record pointer handed out earlier may be used;
// closing with no reference held is an error, not a no-op.
int PCI_closeLib(void)
{
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0)
        return PCI_E_NOT_INITIALISED;
    if (--lib.references == 0)
        lib.entries.clear();
    return 0;
}

int IsPCILibInit(void)
{
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    return lib.references > 0;
}

int PCI_getNumInterfaces(unsigned int* count)
{
    // The null check comes before the lock, so it is reported even while the library is closed.
    if (count == nullptr)
        return PCI_E_INVALID_ARGUMENT;
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0)
        return PCI_E_NOT_INITIALISED;
    *count = static_cast<unsigned int>(lib.entries.size());
    return 0;
}

// The record is owned by the library and stays usable only until the last PCI_closeLib.
int PCI_getSlotDataByIndex(unsigned int index, PciSlotData** record)
{
    if (record == nullptr)
        return PCI_E_INVALID_ARGUMENT;
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0)
        return PCI_E_NOT_INITIALISED;
    if (index >= lib.entries.size())
        return PCI_E_INDEX;
    *record = &lib.entries[index]->data;
    return 0;
}

int PCI_getSlotDataByDevFn(unsigned int domain, unsigned int bus, unsigned int device, unsigned int function,
                           PciSlotData** record)
{
    if (record == nullptr)
        return PCI_E_INVALID_ARGUMENT;
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0)
        return PCI_E_NOT_INITIALISED;
    const PciEntry* found = findFunction(lib.entries, domain, bus, device, function);
    if (found == nullptr)
        return PCI_E_NOT_FOUND;
    *record = const_cast<PciSlotData*>(&found->data);
    return 0;
}

// Returns the slot number on success and a negated error code otherwise, so callers tell them
// apart by sign; an embedded function counts as not in a slot even if a slot number was set.
int PCI_getSlotNumber(unsigned int domain, unsigned int bus, unsigned int device, unsigned int function)
{
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.references == 0)
        return -PCI_E_NOT_INITIALISED;
    const PciEntry* found = findFunction(lib.entries, domain, bus, device, function);
    if (found == nullptr)
        return -PCI_E_NOT_FOUND;
    if (found->data.embedded || found->data.slot == PCI_NOT_SET)
        return -PCI_E_NOT_IN_SLOT;
    return static_cast<int>(found->data.slot);
}

const char* PCI_strerror(int code)
{
    // Accepts codes of either sign, so the negated results of PCI_getSlotNumber map to the same
    // text as the positive codes.
    switch (code < 0 ? -static_cast<long>(code) : code) {
    case PCI_E_OK:
        return "Success";
    case PCI_E_NOT_INITIALISED:
        return "PCI library not initialised";
    case PCI_E_NO_SYSFS:
        return "Cannot read the PCI devices in sysfs";
    case PCI_E_INVALID_ARGUMENT:
        return "Invalid argument";
    case PCI_E_NOT_FOUND:
        return "No PCI function at that address";
    case PCI_E_INDEX:
        return "PCI interface index out of range";
    case PCI_E_NOT_IN_SLOT:
        return "PCI function is not in a slot";
    default:
        return "Unknown PCI library error";
    }
}

void PCI_setSysfsRootForTests(const char* root)
{
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    // A null or empty root means the real tree at "/"; the new root is used only by the next open
    // that finds no reference held.
    lib.root = (root == nullptr || *root == '\0') ? "/" : root;
}

}  // extern "C"

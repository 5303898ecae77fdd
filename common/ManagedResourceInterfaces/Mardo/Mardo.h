// Where a Fibre Channel adapter sits on the PCI bus, read through its vendor's
// own management library: the standard HBA API does not tell. The vendor
// library is chosen from the adapter name, opened by full path from fixed
// directories, and its GLNFC_* entry points are bound by name.
#ifndef QDT_MARDO_H
#define QDT_MARDO_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using GlnfcStatus = uint32_t;
using GlnfcHandle = uint32_t;

// HBA API sizes the vendor entry points rely on.
constexpr size_t MardoAdapterNameSize = 256;
constexpr size_t MardoStandardAttributesSize = 2192;
constexpr size_t MardoNodeWwnOffset = 640;
constexpr size_t MardoWwnSize = 8;

// What GLNFC_GetAdapterAttributes2 fills: the standard HBA API adapter
// attributes (node WWN at MardoNodeWwnOffset), then the PCI location.
struct GlnfcAdapterAttributes2 {
    uint8_t standard[MardoStandardAttributesSize];
    uint32_t word;
    uint8_t bus;
    uint8_t devfn;
    uint8_t segment;
};

// The vendor's extended attributes call. The attribute record is passed as
// an untyped pointer, as the vendor's C interface declares it.
using GlnfcGetAdapterAttributes2Fn = GlnfcStatus (*)(GlnfcHandle handle, void* attributes);

// Bound by isLibraryMardo, used by getMardoPCIInfoV2; one thread binds and uses it.
extern GlnfcGetAdapterAttributes2Fn gln_getAdapterAttribs;

enum MardoResult {
    MardoSuccess = 0,
    MardoLibraryNotFound = -1,   // no vendor library opens
    MardoEntryPointMissing = -2, // an entry point is not exported
    MardoAttributesFailed = -3,  // the extended attributes call failed
    MardoOpenAdapterFailed = -4,
    MardoAdapterNameFailed = -5,
    MardoNoWwnMatch = -6,
    MardoLoadLibraryFailed = -7, // the vendor's own load call failed
};

// The directories searched for the vendor library, in order:
// "/usr/lib/", "/usr/lib64/", "/lib/cim/".
const std::vector<std::string>& mardoLibraryDirectories();

// 1 when libraryPath names the vendor library chosen from adapterName; then
// binds GLNFC_GetAdapterAttributes2 from libraryHandle and sets message and
// status (0 bound, 1 not). 0 otherwise, leaving message and status alone.
int isLibraryMardo(const char* adapterName, const char* libraryPath, void* libraryHandle, char* message,
                   size_t messageSize, int* status);

// Reads the attributes of an adapter the caller opened, through the entry
// point bound by isLibraryMardo. 0, with the results stored only when the
// node WWN matches; -3 when the call fails or nothing is bound.
int getMardoPCIInfoV2(const uint8_t nodeWWN[MardoWwnSize], uint32_t* word, uint8_t* bus, uint8_t* devfn,
                      uint8_t* segment, char* message, size_t messageSize, GlnfcHandle handle);

// Loads the vendor library chosen from adapterName, walks its adapters and
// stores the PCI location of the one whose node WWN matches (a segment of
// 255 becomes 0). adapterName comes back holding the last name read. Answers
// a MardoResult; message says what happened ("pass" on success).
int getMardoPCIInfo(const uint8_t nodeWWN[MardoWwnSize], char* adapterName, size_t adapterNameSize, uint32_t* word,
                    uint8_t* bus, uint8_t* devfn, uint8_t* segment, char* message, size_t messageSize);

// getMardoPCIInfo searching the given absolute directories instead.
int getMardoPCIInfoFrom(const std::vector<std::string>& directories, const uint8_t nodeWWN[MardoWwnSize],
                        char* adapterName, size_t adapterNameSize, uint32_t* word, uint8_t* bus, uint8_t* devfn,
                        uint8_t* segment, char* message, size_t messageSize);

#endif

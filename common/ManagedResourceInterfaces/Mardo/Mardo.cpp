/*
 * Looks up a host bus adapter by node WWN through a vendor's GLNFC_* library and returns its word,
 * PCI bus, devfn and segment. getMardoPCIInfoFrom picks the library from the adapter name, dlopens
 * it from absolute directories only, binds all seven entry points, then walks the adapters: name,
 * open, read the attribute record into an oversized buffer, compare the node WWN, close; the first
 * match stores its results. isLibraryMardo and getMardoPCIInfoV2 serve callers that already hold a
 * library and an adapter handle: the first binds the global gln_getAdapterAttribs, which the
 * second needs. Each entry returns a Mardo* code and writes its outcome into message.
 */
#include "Mardo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <iterator>

// Holds the result of the last dlsym in isLibraryMardo: a failed lookup there sets it back to
// null, and getMardoPCIInfoV2 refuses while it is null.
GlnfcGetAdapterAttributes2Fn gln_getAdapterAttribs = nullptr;

namespace {

struct Vendor {
    const char* library;   // file name without ".so"
    const char* shortName; // as the failure message names it
};

// The match is case-sensitive, as the vendors spell their names.
const Vendor& chooseVendor(const char* adapterName)
{
    static const Vendor qlogic{"libqlsdm", "qlsdm"};
    static const Vendor emulex{"libemsdm", "emsdm"};
    static const Vendor other{"bfahbaapi", "bfahbaapi"};
    if (adapterName && strstr(adapterName, "qlogic"))
        return qlogic;
    if (adapterName && strstr(adapterName, "Emulex"))
        return emulex;
    return other;
}

// Lets the compiler check each call's arguments against its format.
void setMessage(char* message, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void setMessage(char* message, size_t size, const char* format, ...)
{
    // A null or zero-size message is skipped, so callers may pass no buffer.
    if (!message || size == 0)
        return;
    va_list args;
    va_start(args, format);
    vsnprintf(message, size, format, args);
    va_end(args);
}

// Room for the attribute record and for whatever a vendor writes past the
// fields it shares with us.
union AttributesBuffer {
    GlnfcAdapterAttributes2 attributes;
    // Sizes the union to 8192 bytes whatever the record's own size; each use zero-fills it with
    // {}.
    uint8_t room[8192];
};

bool wwnMatches(const GlnfcAdapterAttributes2& attributes, const uint8_t* nodeWWN)
{
    // A null nodeWWN never matches.
    return nodeWWN && std::memcmp(attributes.standard + MardoNodeWwnOffset, nodeWWN, MardoWwnSize) == 0;
}

void storeResults(const GlnfcAdapterAttributes2& attributes, uint32_t* word, uint8_t* bus, uint8_t* devfn,
                  uint8_t* segment, bool segmentUnknownIsZero)
{
    if (word)
        *word = attributes.word;
    if (bus)
        *bus = attributes.bus;
    if (devfn)
        *devfn = attributes.devfn;
    if (segment)
        *segment = (segmentUnknownIsZero && attributes.segment == 255) ? 0 : attributes.segment;
}

// The vendor's library, opened by full path and closed when this goes.
class VendorLibrary {
public:
    // Filled only by bind; all null until it succeeds.
    struct EntryPoints {
        GlnfcStatus (*load)();
        uint32_t (*adapterCount)();
        GlnfcStatus (*adapterName)(uint32_t index, char* name);
        GlnfcHandle (*openAdapter)(char* name);
        GlnfcGetAdapterAttributes2Fn attributes;
        void (*closeAdapter)(GlnfcHandle handle);
        GlnfcStatus (*free)();
    };

    VendorLibrary() = default;
    VendorLibrary(const VendorLibrary&) = delete;
    VendorLibrary& operator=(const VendorLibrary&) = delete;
    ~VendorLibrary()
    {
        // Runs on every return from getMardoPCIInfoFrom, after the vendor's free call.
        if (_handle)
            dlclose(_handle);
    }

    // Never through the loader's search path: only absolute directories count.
    bool open(const std::vector<std::string>& directories, const Vendor& vendor)
    {
        for (const auto& directory : directories) {
            // A relative name would make dlopen search the loader's path, so only entries starting
            // with '/' are tried.
            if (directory.empty() || directory[0] != '/')
                continue;
            std::string path = directory;
            if (path.back() != '/')
                path += '/';
            // "/usr/lib" gives "/usr/lib/libqlsdm.so"; the first directory whose file dlopen
            // accepts wins.
            path += std::string(vendor.library) + ".so";
            // RTLD_LOCAL keeps the vendor's symbols from resolving libraries loaded later;
            // RTLD_LAZY binds functions on first call.
            _handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (_handle)
                return true;
        }
        return false;
    }

    // Binds every entry point; answers the name of the first missing one, or null.
    const char* bind()
    {
        static const char* const names[] = {
            "GLNFC_LoadLibrary",           "GLNFC_GetNumberOfAdapters", "GLNFC_GetAdapterName",
            "GLNFC_OpenAdapter",           "GLNFC_GetAdapterAttributes2", "GLNFC_CloseAdapter",
            "GLNFC_FreeLibrary",
        };
        // Every symbol is looked up before any is stored, so a missing one leaves _entry all null.
        void* symbols[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i) {
            symbols[i] = dlsym(_handle, names[i]);
            if (!symbols[i])
                return names[i];
        }
        // Indices follow the order of names.
        _entry.load = reinterpret_cast<decltype(_entry.load)>(symbols[0]);
        _entry.adapterCount = reinterpret_cast<decltype(_entry.adapterCount)>(symbols[1]);
        _entry.adapterName = reinterpret_cast<decltype(_entry.adapterName)>(symbols[2]);
        _entry.openAdapter = reinterpret_cast<decltype(_entry.openAdapter)>(symbols[3]);
        _entry.attributes = reinterpret_cast<decltype(_entry.attributes)>(symbols[4]);
        _entry.closeAdapter = reinterpret_cast<decltype(_entry.closeAdapter)>(symbols[5]);
        _entry.free = reinterpret_cast<decltype(_entry.free)>(symbols[6]);
        return nullptr;
    }

    const EntryPoints& entry() const { return _entry; }

private:
    void* _handle = nullptr;
    EntryPoints _entry{};
};

// Copies a vendor-written name into the caller's buffer, cut to fit.
void copyName(char* destination, size_t size, const char* name)
{
    if (!destination || size == 0)
        return;
    // Size 8 with "qlogic-adapter" keeps 7 characters, "qlogic-", plus the terminator.
    size_t length = strnlen(name, size - 1);
    std::memcpy(destination, name, length);
    destination[length] = '\0';
}

} // namespace

const std::vector<std::string>& mardoLibraryDirectories()
{
    // Tried in this order; trailing slashes are kept.
    static const std::vector<std::string> directories{"/usr/lib/", "/usr/lib64/", "/lib/cim/"};
    return directories;
}

int isLibraryMardo(const char* adapterName, const char* libraryPath, void* libraryHandle, char* message,
                   size_t messageSize, int* status)
{
    // 0 when the path does not name the library chosen for adapterName; e.g. an "Emulex" adapter
    // with "/usr/lib64/libemsdm.so" goes on.
    if (!libraryPath || !strstr(libraryPath, chooseVendor(adapterName).library))
        return 0;
    // status stays 1 unless GLNFC_GetAdapterAttributes2 is bound; the return is 1 either way.
    int bound = 1;
    if (!libraryHandle) {
        setMessage(message, messageSize, "libHandle is NULL; cannot dlsym");
    } else {
        gln_getAdapterAttribs =
            reinterpret_cast<GlnfcGetAdapterAttributes2Fn>(dlsym(libraryHandle, "GLNFC_GetAdapterAttributes2"));
        if (gln_getAdapterAttribs) {
            setMessage(message, messageSize, "dlsym for GLNFC_GetAdapterAttributes2 success!");
            bound = 0;
        } else {
            setMessage(message, messageSize, "unable to dlsym for GLNFC_GetAdapterAttributes2");
        }
    }
    if (status)
        *status = bound;
    return 1;
}

int getMardoPCIInfoV2(const uint8_t nodeWWN[MardoWwnSize], uint32_t* word, uint8_t* bus, uint8_t* devfn,
                      uint8_t* segment, char* message, size_t messageSize, GlnfcHandle handle)
{
    if (!gln_getAdapterAttribs) {
        setMessage(message, messageSize, "GLNFC_GetAdapterAttributes2 is not bound");
        return MardoAttributesFailed;
    }
    AttributesBuffer buffer{};
    GlnfcStatus status = gln_getAdapterAttribs(handle, &buffer.attributes);
    if (status != 0) {
        setMessage(message, messageSize, "fail to read adapter attribs: handle used is 0x%x: retStatus is 0x%x",
                   handle, status);
        return MardoAttributesFailed;
    }
    // On no match MardoSuccess is still returned, with outputs and message left as the caller had
    // them.
    if (wwnMatches(buffer.attributes, nodeWWN)) {
        storeResults(buffer.attributes, word, bus, devfn, segment, false);
        setMessage(message, messageSize, "read adapter attribs Success! handle used is 0x%x", handle);
    }
    return MardoSuccess;
}

int getMardoPCIInfo(const uint8_t nodeWWN[MardoWwnSize], char* adapterName, size_t adapterNameSize, uint32_t* word,
                    uint8_t* bus, uint8_t* devfn, uint8_t* segment, char* message, size_t messageSize)
{
    // The same scan over the three default directories.
    return getMardoPCIInfoFrom(mardoLibraryDirectories(), nodeWWN, adapterName, adapterNameSize, word, bus, devfn,
                               segment, message, messageSize);
}

int getMardoPCIInfoFrom(const std::vector<std::string>& directories, const uint8_t nodeWWN[MardoWwnSize],
                        char* adapterName, size_t adapterNameSize, uint32_t* word, uint8_t* bus, uint8_t* devfn,
                        uint8_t* segment, char* message, size_t messageSize)
{
    // Left as "pass" on success; every failure overwrites it.
    setMessage(message, messageSize, "pass");
    // Chosen from adapterName's incoming text, which the loop below overwrites with each name
    // read.
    const Vendor& vendor = chooseVendor(adapterName);
    VendorLibrary library;
    if (!library.open(directories, vendor)) {
        setMessage(message, messageSize, "unable to load %s", vendor.shortName);
        return MardoLibraryNotFound;
    }
    if (const char* missing = library.bind()) {
        setMessage(message, messageSize, "unable to dlsym for %s", missing);
        return MardoEntryPointMissing;
    }
    const VendorLibrary::EntryPoints& vendorCall = library.entry();
    if (vendorCall.load() != 0) {
        setMessage(message, messageSize, "fail to load library");
        return MardoLoadLibraryFailed;
    }

    // No adapters skips the loop and ends in MardoNoWwnMatch.
    const uint32_t count = vendorCall.adapterCount();
    for (uint32_t index = 0; index < count; ++index) {
        // The HBA API gives the vendor no size: it may write up to its own
        // 256-byte limit, and a faulty one further.
        char name[4 * MardoAdapterNameSize] = {};
        // A failure at any index frees the library and ends the scan, even with adapters left.
        if (vendorCall.adapterName(index, name) != 0) {
            vendorCall.free();
            setMessage(message, messageSize, "fail to get adapter number");
            return MardoAdapterNameFailed;
        }
        // Whatever the vendor wrote, the name is cut to MardoAdapterNameSize - 1 characters before
        // use.
        name[MardoAdapterNameSize - 1] = '\0';
        // The caller's adapterName ends holding the last name read, matched or not.
        copyName(adapterName, adapterNameSize, name);

        GlnfcHandle handle = vendorCall.openAdapter(name);
        // Handle 0 is the vendor's failure answer.
        if (handle == 0) {
            vendorCall.free();
            setMessage(message, messageSize, "fail to open adapter");
            return MardoOpenAdapterFailed;
        }
        AttributesBuffer buffer{};
        GlnfcStatus status = vendorCall.attributes(handle, &buffer.attributes);
        if (status != 0) {
            // Released in reverse order of acquisition: adapter first, then library.
            vendorCall.closeAdapter(handle);
            vendorCall.free();
            setMessage(message, messageSize, "fail to read adapter attribs, adapterHandle 0x%x, retStatus 0x%x",
                       handle, status);
            return MardoAttributesFailed;
        }
        bool match = wwnMatches(buffer.attributes, nodeWWN);
        // Stored before the adapter is closed, with segment 255 reported as 0.
        if (match)
            storeResults(buffer.attributes, word, bus, devfn, segment, true);
        vendorCall.closeAdapter(handle);
        if (match) {
            vendorCall.free();
            // message still reads "pass".
            return MardoSuccess;
        }
    }
    // Every adapter was opened and closed without a match; outputs stay untouched.
    vendorCall.free();
    setMessage(message, messageSize, "could not find WWNN match");
    return MardoNoWwnMatch;
}

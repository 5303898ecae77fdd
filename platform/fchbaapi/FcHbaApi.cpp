// The library's state: the count of outstanding loads, the adapters found by
// the last scan and the open handles, under one mutex. Attribute reads run
// outside it, on a copy of what they need.
#include "QDTFcHbaApi.h"

#include "FcHostReader.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using FcHbaApi::FcHostReader;

namespace {

// The SNIA API hands names over in buffers of this size, without saying so.
constexpr size_t AdapterNameSize = 256;

struct Adapter {
    std::string host;
    std::string name;
};

struct Library {
    std::mutex mutex;
    unsigned loads = 0;
    std::string root = "/";
    std::vector<Adapter> adapters;
    std::map<HBA_HANDLE, std::string> handles;  // open handle -> host
    HBA_HANDLE lastHandle = HBA_HANDLE_INVALID;
};

Library& library()
{
    static Library instance;
    return instance;
}

// Under the mutex.
void scan(Library& state)
{
    state.adapters.clear();
    for (const std::string& host : FcHostReader::listHosts(state.root)) {
        FcHostReader reader(state.root, host);
        if (!reader.isVirtualPort())
            state.adapters.push_back({host, reader.adapterName()});
    }
}

// Where the handle's fc_host lies, or false for a handle not open.
bool openedHost(HBA_HANDLE handle, std::string& root, std::string& host)
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto found = state.handles.find(handle);
    if (found == state.handles.end())
        return false;
    root = state.root;
    host = found->second;
    return true;
}

}  // namespace

extern "C" {

HBA_UINT32 HBA_GetVersion()
{
    return HBA_LIBVERSION;
}

HBA_STATUS HBA_LoadLibrary()
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.loads++ == 0)
        scan(state);
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_FreeLibrary()
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.loads == 0)
        return HBA_STATUS_ERROR;
    if (--state.loads == 0) {
        state.adapters.clear();
        state.handles.clear();
    }
    return HBA_STATUS_OK;
}

// Scans again, so adapters that came or went since are counted.
HBA_UINT32 HBA_GetNumberOfAdapters()
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.loads == 0)
        return 0;
    scan(state);
    return static_cast<HBA_UINT32>(state.adapters.size());
}

HBA_STATUS HBA_GetAdapterName(HBA_UINT32 adapterindex, char* adaptername)
{
    if (!adaptername)
        return HBA_STATUS_ERROR_ARG;
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.loads == 0)
        return HBA_STATUS_ERROR;
    if (adapterindex >= state.adapters.size())
        return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    const std::string& name = state.adapters[adapterindex].name;
    const size_t length = std::min(name.size(), AdapterNameSize - 1);
    std::memcpy(adaptername, name.data(), length);
    adaptername[length] = '\0';
    return HBA_STATUS_OK;
}

HBA_HANDLE HBA_OpenAdapter(char* adaptername)
{
    if (!adaptername)
        return HBA_HANDLE_INVALID;
    const std::string name(adaptername, strnlen(adaptername, AdapterNameSize));
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.loads == 0)
        return HBA_HANDLE_INVALID;
    auto adapter = std::find_if(state.adapters.begin(), state.adapters.end(),
                                [&](const Adapter& known) { return known.name == name; });
    if (adapter == state.adapters.end())
        return HBA_HANDLE_INVALID;
    // Handles are not reused soon, so a stale one rarely names another adapter.
    do {
        ++state.lastHandle;
    } while (state.lastHandle == HBA_HANDLE_INVALID || state.handles.count(state.lastHandle));
    state.handles[state.lastHandle] = adapter->host;
    return state.lastHandle;
}

void HBA_CloseAdapter(HBA_HANDLE handle)
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.handles.erase(handle);
}

HBA_STATUS HBA_GetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* hbaattributes)
{
    if (!hbaattributes)
        return HBA_STATUS_ERROR_ARG;
    std::string root, host;
    if (!openedHost(handle, root, host))
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    return FcHostReader(root, host).readAdapterAttributes(*hbaattributes) ? HBA_STATUS_OK
                                                                          : HBA_STATUS_ERROR_UNAVAILABLE;
}

HBA_STATUS HBA_GetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 portindex, HBA_PORTATTRIBUTES* portattributes)
{
    if (!portattributes)
        return HBA_STATUS_ERROR_ARG;
    std::string root, host;
    if (!openedHost(handle, root, host))
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    if (portindex != 0)
        return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    return FcHostReader(root, host).readPortAttributes(*portattributes) ? HBA_STATUS_OK
                                                                        : HBA_STATUS_ERROR_UNAVAILABLE;
}

HBA_STATUS HBA_GetPortStatistics(HBA_HANDLE handle, HBA_UINT32 portindex, HBA_PORTSTATISTICS* portstatistics)
{
    if (!portstatistics)
        return HBA_STATUS_ERROR_ARG;
    std::string root, host;
    if (!openedHost(handle, root, host))
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    if (portindex != 0)
        return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    FcHostReader reader(root, host);
    if (reader.readPortStatistics(*portstatistics))
        return HBA_STATUS_OK;
    return reader.present() ? HBA_STATUS_ERROR_NOT_SUPPORTED : HBA_STATUS_ERROR_UNAVAILABLE;
}

void* HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* path, size_t pathSize)
{
    if (path && pathSize > 0)
        path[0] = '\0';
    {
        Library& state = library();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.loads == 0 || adapterIndex >= state.adapters.size())
            return nullptr;
    }
    // This library serves every adapter.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&HBA_GetLibraryPath), &self) == 0 || !self.dli_fname)
        return nullptr;
    // A handle of the library already loaded; giving the reference back at
    // once leaves it valid as long as the library stays, which is while this runs.
    void* handle = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    if (path && pathSize > 0) {
        const size_t length = std::min(std::strlen(self.dli_fname), pathSize - 1);
        std::memcpy(path, self.dli_fname, length);
        path[length] = '\0';
    }
    return handle;
}

void HBA_SetSysfsRootForTests(const char* root)
{
    Library& state = library();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.root = (root && *root) ? root : "/";
    if (state.root.back() != '/')
        state.root += '/';
}

}  // extern "C"

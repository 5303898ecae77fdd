// One plug-in library, opened once with dlopen, and the provider entry points
// it exports.
//
// Libraries are opened with RTLD_NODELETE: once loaded, a plug-in stays in the
// process until it exits. Plug-ins keep their providers in process-wide
// registries for the life of the process, so unloading one would leave those
// objects unreachable (reported as leaks) and its code gone from leak and
// error reports; opening the same file again gives the same library.
#ifndef QDT_CIMOM_HOST_PLUGINLIBRARY_H
#define QDT_CIMOM_HOST_PLUGINLIBRARY_H

#include <array>
#include <memory>
#include <string>

#include "ProviderKind.h"

namespace Cimom {

class PluginLibrary {
public:
    // Null (and error set) when the library cannot be loaded.
    static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return _path; }
    // The exported entry point of that kind, or null when the library has none.
    template <ProviderKind K>
    MiFactory<K> factory() const
    {
        return reinterpret_cast<MiFactory<K>>(_entries[static_cast<unsigned>(K)]);
    }
    bool hasEntry(ProviderKind kind) const { return _entries[static_cast<unsigned>(kind)] != nullptr; }

private:
    PluginLibrary(std::string path, void* handle);

    std::string _path;
    void* _handle;
    std::array<void*, ProviderKindCount> _entries{};
};

}  // namespace Cimom

#endif

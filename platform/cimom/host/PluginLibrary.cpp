/*
 * Loads a plug-in with dlopen, resolving its symbols at load time so an unresolved one fails the
 * open. The constructor looks up each provider kind's entry point once and leaves a null slot
 * where the library exports none.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

namespace Cimom {

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error)
{
    // Clears any earlier dlerror so the message read after a failure belongs to this dlopen.
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(path, handle));
}

PluginLibrary::PluginLibrary(std::string path, void* handle) : _path(std::move(path)), _handle(handle)
{
    for (ProviderKind kind : AllProviderKinds)
        _entries[static_cast<unsigned>(kind)] = dlsym(_handle, entryPointName(kind));
}

PluginLibrary::~PluginLibrary()
{
    // Only drops our reference: RTLD_NODELETE keeps the library mapped.
    dlclose(_handle);
}

}  // namespace Cimom

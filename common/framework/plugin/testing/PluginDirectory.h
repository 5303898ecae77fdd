// Test support: a plug-in directory of the test's own for the small CIMOM,
// removed with its owner: links to given plug-ins and registrations, or the
// named plug-ins of the build's plug-in directory with the registrations that
// name them.
#ifndef QDT_PLUGIN_TESTING_PLUGINDIRECTORY_H
#define QDT_PLUGIN_TESTING_PLUGINDIRECTORY_H

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace QDT::testing {

// Plug-ins of a build's plug-in directory, by library file name, and further
// registration lines (a provider name no plug-in serves, say).
struct BuildPlugins {
    std::string directory;
    std::vector<std::string> libraries;
    std::string extraRegistrations = {};
    // Copies of the libraries instead of links: the loader loads a copy
    // afresh, so no earlier test of the process made its providers.
    bool ownCopies = false;
};

class PluginDirectory {
public:
    explicit PluginDirectory(const std::vector<std::filesystem::path>& files,
                             const std::string& stem = "qdt-plugins");
    explicit PluginDirectory(const BuildPlugins& plugins, const std::string& stem = "qdt-plugins");
    PluginDirectory(const PluginDirectory&) = delete;
    PluginDirectory& operator=(const PluginDirectory&) = delete;

    const std::string& path() const { return _directory.path(); }

private:
    ScratchDirectory _directory;
};

}  // namespace QDT::testing

#endif

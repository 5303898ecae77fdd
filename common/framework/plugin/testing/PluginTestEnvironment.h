// Test support: the scratch environment of a test program that loads
// plug-ins into the small CIMOM, made once for the whole run. A private
// directory holds the loggers' and the framework's marker directories (so no
// marker of the machine reaches the test) and the working directory, where
// the loggers write "<source>.log" when asked to; on request also the data
// stores, an empty firmware-table root, a root for the machine's files and a
// plug-in directory of given files.
#ifndef QDT_PLUGIN_TESTING_PLUGINTESTENVIRONMENT_H
#define QDT_PLUGIN_TESTING_PLUGINTESTENVIRONMENT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PluginDirectory.h"
#include "ScratchDirectory.h"

namespace QDT::testing {

// Where a plug-in test's files live; filled when the tests start.
struct PluginScratch {
    std::filesystem::path root;
    std::filesystem::path markers;  // the framework's markers ("QDTPerfmon", "QDT.test", ...)
    std::filesystem::path logs;     // the working directory
    std::filesystem::path stores;   // with PrivateStores
    std::filesystem::path files;    // with FileRoot
    std::filesystem::path plugins;  // with plug-in files
};

class PluginTestEnvironment : public ::testing::Environment {
public:
    // What the environment adds to the marker directories and the logs.
    enum Option : unsigned {
        LogFiles = 1,       // the log-all marker: every logger writes its text file
        PrivateStores = 2,  // the data stores live in "stores"
        NoFirmware = 4,     // the SMBIOS readers read an empty root: no firmware tables
        FileRoot = 8,       // the machine's files (with "var/log") live under "files"
    };

    // Registers the environment with the test program; "/tmp/<stem>-XXXXXX"
    // keeps a leftover directory recognisable. The plug-in directory links the
    // given files (plug-in libraries and registrations).
    static const PluginScratch& install(const std::string& stem, unsigned options = 0,
                                        std::vector<std::filesystem::path> pluginFiles = {});

    void SetUp() override;
    void TearDown() override;

private:
    PluginTestEnvironment(std::string stem, unsigned options, std::vector<std::filesystem::path> pluginFiles);

    const std::string _stem;
    const unsigned _options;
    const std::vector<std::filesystem::path> _pluginFiles;
    PluginScratch _scratch;
    std::filesystem::path _previous;
    std::optional<ScratchDirectory> _directory;
    std::optional<PluginDirectory> _plugins;
};

}  // namespace QDT::testing

#endif

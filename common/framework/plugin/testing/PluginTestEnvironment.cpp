/*
 * A gtest global environment that gives the plug-ins under test a scratch tree for the whole test
 * program. SetUp makes the tree and points the Logger's markers, QDTUtil's markers and, per option
 * bit, the data stores, the SmBios root and the file root at it. It also links any given plug-ins
 * and makes "logs" the working directory. TearDown undoes these steps and removes the tree, and
 * install registers the environment and hands out its paths.
 */
#include "PluginTestEnvironment.h"

#include <fstream>

#include "DataStore.h"
#include "Logger.h"
#include "QDTUtil.h"
#include "SmBios.h"

namespace QDT::testing {

const PluginScratch& PluginTestEnvironment::install(const std::string& stem, unsigned options,
                                                    std::vector<std::filesystem::path> pluginFiles)
{
    auto* environment = new PluginTestEnvironment(stem, options, std::move(pluginFiles));
    ::testing::AddGlobalTestEnvironment(environment);  // owns it
    // The reference stays valid because gtest keeps the environment for the program, but its paths
    // stay empty until SetUp runs.
    return environment->_scratch;
}

PluginTestEnvironment::PluginTestEnvironment(std::string stem, unsigned options,
                                             std::vector<std::filesystem::path> pluginFiles)
    : _stem(std::move(stem)), _options(options), _pluginFiles(std::move(pluginFiles))
{
}

void PluginTestEnvironment::SetUp()
{
    _directory.emplace(_stem);
    const std::filesystem::path root = _directory->path();
    _scratch.root = root;
    _scratch.markers = root / "markers";
    _scratch.logs = root / "logs";
    for (const std::filesystem::path& dir : {root / "log-markers", _scratch.markers, _scratch.logs})
        std::filesystem::create_directory(dir);
    // With LogFiles, an empty "QDTLogAll.text" is placed in the log-marker directory the Logger is
    // pointed at on the next line.
    if (_options & LogFiles)
        std::ofstream(root / "log-markers" / "QDTLogAll.text");
    Logger::setMarkerDirectoryForTests((root / "log-markers").string() + "/");
    QDTUtil::setMarkerDirectoryForTests(_scratch.markers.string() + "/");
    if (_options & PrivateStores) {
        _scratch.stores = root / "stores";
        std::filesystem::create_directory(_scratch.stores);
        setDataStoreDirectoryForTests(_scratch.stores.string() + "/");
    }
    if (_options & NoFirmware) {
        std::filesystem::create_directory(root / "no-firmware");
        SmBios::setDefaultRootForTests((root / "no-firmware").string());
    }
    if (_options & FileRoot) {
        _scratch.files = root / "files";
        std::filesystem::create_directories(_scratch.files / "var" / "log");
        QDTUtil::setFileRootForTests(_scratch.files.string());
    }
    if (!_pluginFiles.empty()) {
        _plugins.emplace(_pluginFiles, _stem + "-plugins");
        _scratch.plugins = _plugins->path();
    }
    // The earlier working directory is kept for TearDown, and files written to relative paths land
    // in the scratch "logs" directory.
    _previous = std::filesystem::current_path();
    std::filesystem::current_path(_scratch.logs);
}

void PluginTestEnvironment::TearDown()
{
    // The working directory is restored first because the scratch tree that holds it is removed
    // below. Every setter is cleared before that removal.
    std::filesystem::current_path(_previous);
    _plugins.reset();
    if (_options & FileRoot)
        QDTUtil::setFileRootForTests("");
    if (_options & NoFirmware)
        SmBios::setDefaultRootForTests("");
    if (_options & PrivateStores)
        setDataStoreDirectoryForTests("");
    QDTUtil::setMarkerDirectoryForTests("");
    Logger::setMarkerDirectoryForTests("");
    _directory.reset();
    // Clearing the paths leaves none pointing into the removed tree.
    _scratch = {};
}

}  // namespace QDT::testing

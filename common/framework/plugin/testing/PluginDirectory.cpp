/*
 * Builds a plug-in directory for one test inside a scratch directory that is removed with its
 * owner. One constructor links each given file under its own file name. The other links or copies
 * the named libraries of a build directory, copies each registration file there that mentions any
 * of them, and writes any extra registration lines to "extra.reg".
 */
#include "PluginDirectory.h"

#include <fstream>
#include <iterator>

namespace QDT::testing {

PluginDirectory::PluginDirectory(const std::vector<std::filesystem::path>& files, const std::string& stem)
    : _directory(stem)
{
    // Each link takes only the target's file name, so two targets with the same file name make
    // create_symlink throw on the second.
    for (const std::filesystem::path& target : files)
        std::filesystem::create_symlink(target, _directory.path(target.filename().string()));
}

PluginDirectory::PluginDirectory(const BuildPlugins& plugins, const std::string& stem) : _directory(stem)
{
    const std::filesystem::path directory = _directory.path();
    for (const std::string& library : plugins.libraries) {
        const std::filesystem::path built = plugins.directory + "/" + library;
        if (plugins.ownCopies)
            std::filesystem::copy_file(built, directory / library);
        else
            std::filesystem::create_symlink(built, directory / library);
    }
    // A ".reg" file is picked by a plain substring search of its whole text, so a file naming
    // "libX.so" anywhere, even in a comment, is copied.
    for (const auto& entry : std::filesystem::directory_iterator(plugins.directory)) {
        if (entry.path().extension() != ".reg")
            continue;
        std::ifstream in(entry.path());
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& library : plugins.libraries)
            if (content.find(library) != std::string::npos)
                std::filesystem::copy_file(entry.path(), directory / entry.path().filename());
    }
    // "extra.reg" is written only when there is text to put in it.
    if (!plugins.extraRegistrations.empty())
        std::ofstream(directory / "extra.reg") << plugins.extraRegistrations;
}

}  // namespace QDT::testing

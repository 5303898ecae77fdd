// Test support: a private directory under /tmp that lives as long as its owner
// and is removed with everything in it at the end.
#ifndef QDT_LOGGER_TESTING_SCRATCHDIRECTORY_H
#define QDT_LOGGER_TESTING_SCRATCHDIRECTORY_H

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ScratchDirectory {
public:
    // Creates "/tmp/<stem>-XXXXXX"; the stem keeps a leftover directory recognisable.
    explicit ScratchDirectory(const std::string& stem)
    {
        std::string pattern = "/tmp/" + stem + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch directory " + pattern + ": " + std::strerror(errno));
        _path = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return _path; }
    // A path inside the directory.
    std::string path(const std::string& relative) const { return _path + "/" + relative; }

private:
    std::string _path;
};

#endif

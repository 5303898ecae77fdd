// A host's files for tests of the computer-system data object: a fresh
// temporary directory standing for "/", removed with the object.
#ifndef QDT_HOST_TREE_H
#define QDT_HOST_TREE_H

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScratchDirectory.h"

class HostTree {
public:
    const std::string& root() const { return _root.path(); }

    void write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = _root.path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    // "var/run/utmp" of 384-byte records: (record type, seconds) each.
    void writeUtmp(const std::vector<std::pair<int16_t, int32_t>>& records)
    {
        std::string content;
        for (const auto& [type, seconds] : records) {
            std::string record(384, '\0');
            memcpy(&record[0], &type, sizeof type);
            memcpy(&record[340], &seconds, sizeof seconds);
            content += record;
        }
        write("var/run/utmp", content);
    }

private:
    ScratchDirectory _root{"qdt-host"};
};

#endif

// A host's files for tests of the computer-system data object: a fresh
// temporary directory standing for "/", removed with the object.
#ifndef QDT_HOST_TREE_H
#define QDT_HOST_TREE_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class HostTree {
public:
    HostTree()
    {
        char pattern[] = "/tmp/qdt-host-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot create a host tree");
        _root = pattern;
    }
    ~HostTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    HostTree(const HostTree&) = delete;
    HostTree& operator=(const HostTree&) = delete;

    const std::string& root() const { return _root; }

    void write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = _root + "/" + relative;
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
    std::string _root;
};

#endif

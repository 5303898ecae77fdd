// Reader of a sysfs subtree. synchronize copies the subtree below a path into
// memory (attribute texts and link targets read once, links never followed);
// the questions are then answered from that copy. The root path is the
// caller's, so any tree laid out like sysfs can be read.
#ifndef QDT_SYSFS_H
#define QDT_SYSFS_H

#include "Logger.h"
#include "SysFsTreeElement.h"

#include <memory>
#include <string>
#include <vector>

class SysFs {
public:
    // "/sys/class/net".
    static const std::string networkPath;

    explicit SysFs(Logger& logger);
    ~SysFs();
    SysFs(const SysFs&) = delete;
    SysFs& operator=(const SysFs&) = delete;

    // Throws the old tree away and copies the subtree below path.
    void synchronize(const std::string& path);

    // Value at an absolute path inside the tree: an attribute's text, or a
    // link's target made absolute and ending in "/"; empty when none. Links in
    // the middle of the path are followed.
    std::string getValue(const std::string& path);
    // Whether an absolute path inside the tree names an element (links are
    // not followed).
    bool existsPath(const std::string& path);
    // Names of one directory, read from the file system in alphabetical order
    // and put before what names already holds. Answers the scandir count
    // ("." and ".." included), 0 for a link, -1 when it cannot be read.
    int dirList(const std::string& path, std::vector<std::string>& names);

    bool exists(const std::string& name);
    // An empty value matches any value.
    bool exists(const std::string& name, const std::string& value);
    // Some element "class" holds classCode formatted "0x%04x00".
    bool existsDeviceClass(unsigned int classCode);
    // Paths of the elements with this name and value ("notset": any value);
    // the subtree of a match is not searched.
    std::vector<std::string> getPaths(const std::string& name, const std::string& value);

    void deleteAll();
    void toCout(bool showPermissions, bool showPath, int indentWidth);
    void stats();

private:
    // Links followed by one lookup before it gives up (a loop of links).
    static constexpr int MaxLinkHops = 40;

    void _synchronize(const std::string& path, SysFsTreeElement* node);
    int _traversDir(const std::string& path, std::vector<std::unique_ptr<SysFsElement>>& elements);
    static std::vector<std::string> _tokenizePath(const std::string& path);
    // Index of the first token of path below the root; -1 when path does not
    // lie inside the tree.
    int _rootTokenCount(const std::vector<std::string>& tokens) const;
    std::string _lookup(const std::string& path, int hops);
    bool _existsPath(SysFsTreeElement* node, std::vector<std::string>& tokens, size_t index);
    std::string _getValue(SysFsTreeElement* node, std::vector<std::string>& tokens, size_t index, int hops);
    static std::string _makeAbsolutePath(const std::string& value, const std::string& path);
    bool _exists(SysFsTreeElement* node, const std::string& name, const std::string& value);
    bool _getPaths(SysFsTreeElement* node, const std::string& name, const std::string& value,
                   std::vector<std::string>& out);
    void _toCout(int level, SysFsElement* element, bool showPermissions, bool showPath, int indentWidth);
    void _toCout(int level, SysFsTreeElement* node, bool showPermissions, bool showPath, int indentWidth);

    Logger _logger;
    std::unique_ptr<SysFsTreeElement> _root;
    int _depth = 0;
};

#endif

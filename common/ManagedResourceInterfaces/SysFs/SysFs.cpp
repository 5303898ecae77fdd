/*
 * Copies a directory subtree into a tree of SysFsTreeElement nodes, each holding a directory,
 * attribute or link element, and answers questions from that copy. synchronize drops the old tree
 * and rebuilds it depth-first through _synchronize and _traversDir. Path questions split the path
 * into tokens, skip the tokens of the root's own path and walk children by name. getValue also
 * follows links met mid-path by rewriting the path and restarting from the root, at most
 * MaxLinkHops times. Name searches walk every node in pre-order, and _depth is set only by
 * printing and reset by deleteAll.
 */
#include "SysFs.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <iostream>

const std::string SysFs::networkPath = "/sys/class/net";

namespace {

// The entries of a directory other than "." and "..", in alphasort order.
// Answers scandir's count (which includes "." and "..") or -1.
int scanDirectory(const std::string& path, std::vector<std::string>& names)
{
    struct dirent** entries = nullptr;
    int count = scandir(path.c_str(), &entries, nullptr, alphasort);
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        std::string name = entries[i]->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
        free(entries[i]);
    }
    free(entries);
    return count;
}

std::string joinPath(const std::vector<std::string>& tokens)
{
    // Each token gets a leading slash, so {"r","sys"} gives "/r/sys"; no tokens give "/" rather
    // than an empty string.
    std::string path;
    for (const auto& token : tokens)
        path += "/" + token;
    return path.empty() ? "/" : path;
}

} // namespace

SysFs::SysFs(Logger& logger) : _logger(logger), _root(std::make_unique<SysFsTreeElement>())
{
    _logger.appendLogSource(":SysFsMRI");
    _logger.info("cxtor()");
}

SysFs::~SysFs()
{
    _logger.info("dxtor()");
}

void SysFs::deleteAll()
{
    _root = std::make_unique<SysFsTreeElement>();
    _depth = 0;
}

void SysFs::synchronize(const std::string& path)
{
    deleteAll();
    // The root's name and path are both the full path given, so _rootTokenCount can match a
    // question's leading tokens against it; deeper elements take only their entry name as name.
    _root->setElement(std::make_unique<SysFsDirectory>(path, path));
    _synchronize(path, _root.get());
}

void SysFs::_synchronize(const std::string& path, SysFsTreeElement* node)
{
    std::vector<std::unique_ptr<SysFsElement>> elements;
    _traversDir(path, elements);
    for (auto& element : elements) {
        std::string childPath = path + "/" + element->getName();
        bool isDirectory = dynamic_cast<SysFsDirectory*>(element.get()) != nullptr;
        auto child = std::make_unique<SysFsTreeElement>(std::move(element));
        SysFsTreeElement* childNode = child.get();
        node->addChildtoBack(std::move(child));
        // Links and files have nothing below them: links are never followed.
        if (isDirectory)
            _synchronize(childPath, childNode);
    }
}

int SysFs::_traversDir(const std::string& path, std::vector<std::unique_ptr<SysFsElement>>& elements)
{
    // debugfs files can have side effects in drivers when read.
    if (isFile(path, SysFsLinkMask) || path.find("/sys/kernel/debug") != std::string::npos)
        return 0;
    // A path that is itself a link returned 0 above without being listed, which is how a link used
    // as root keeps no children.
    std::vector<std::string> names;
    int count = scanDirectory(path, names);
    if (count < 0)
        return -1;
    // Links are tested first because a link's mode bits contain a regular file's bits; entries
    // matching none of the three masks are left out.
    for (const auto& name : names) {
        std::string full = path + "/" + name;
        if (isFile(full, SysFsLinkMask))
            elements.push_back(std::make_unique<SysFsLink>(name, full));
        else if (isFile(full, SysFsFileMask))
            elements.push_back(std::make_unique<SysFsAttrib>(_logger, name, full));
        else if (isFile(full, SysFsDirectoryMask))
            elements.push_back(std::make_unique<SysFsDirectory>(name, full));
    }
    return count;
}

std::vector<std::string> SysFs::_tokenizePath(const std::string& path)
{
    // Empty tokens are dropped, so "/a//b/" and "a/b" both give {"a","b"} and an empty path gives
    // none; looping while start <= size still takes a last token with no slash after it.
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            tokens.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

int SysFs::_rootTokenCount(const std::vector<std::string>& tokens) const
{
    // Example: root "/sys/class/net" and the tokens of "/sys/class/net/eth0/mtu" give 3, the index
    // of "eth0". A path equal to the root gives its token count, so the walk ends at the root node
    // itself.
    SysFsElement* root = _root->getElement();
    if (!root)
        return -1;
    std::vector<std::string> rootTokens = _tokenizePath(root->getPath());
    if (tokens.size() < rootTokens.size())
        return -1;
    for (size_t i = 0; i < rootTokens.size(); ++i) {
        if (tokens[i] != rootTokens[i])
            return -1;
    }
    return static_cast<int>(rootTokens.size());
}

std::string SysFs::getValue(const std::string& path)
{
    return _lookup(path, 0);
}

std::string SysFs::_lookup(const std::string& path, int hops)
{
    std::vector<std::string> tokens = _tokenizePath(path);
    int first = _rootTokenCount(tokens);
    if (first < 0)
        return "";
    // A link target starting with ".." comes back relative, so it is made absolute against the
    // asked path; a nested _lookup has already returned an absolute value, which passes unchanged.
    return _makeAbsolutePath(_getValue(_root.get(), tokens, static_cast<size_t>(first), hops), path);
}

std::string SysFs::_getValue(SysFsTreeElement* node, std::vector<std::string>& tokens, size_t index, int hops)
{
    if (index == tokens.size()) {
        SysFsElement* element = node->getElement();
        if (!element)
            return "";
        // A link at the end of the path is read again now.
        if (isFile(element->getPath(), SysFsLinkMask))
            return SysFsLink(element->getName(), element->getPath()).getValue();
        return element->getValue();
    }

    SysFsTreeElement* child = node->findChild(tokens[index]);
    if (!child)
        return "";
    SysFsElement* element = child->getElement();
    // The last token is walked into even when it is a link, so its target is read again at the end
    // instead of being followed.
    if (index + 1 == tokens.size() || !isFile(element->getPath(), SysFsLinkMask))
        return _getValue(child, tokens, index + 1, hops);

    // A link in the middle of the path: resolve its stored target against the
    // link's directory and look the rest up again from the root.
    std::string target = element->getValue();
    // Each restart adds one hop, so a loop of links ends with an empty answer once MaxLinkHops is
    // reached; an unreadable target also answers empty.
    if (target.empty() || hops >= MaxLinkHops)
        return "";
    std::vector<std::string> resolved;
    // A relative target starts from the link's own directory, its path minus its name; an absolute
    // target starts from the file-system root.
    if (target[0] != '/') {
        resolved = _tokenizePath(element->getPath());
        resolved.pop_back();
    }
    for (const auto& token : _tokenizePath(target)) {
        if (token == "..") {
            if (!resolved.empty())
                resolved.pop_back();
        } else if (token != ".") {
            resolved.push_back(token);
        }
    }
    // Example: link /r/sys/class/net/eth0 -> ../../devices/x/eth0 asked as .../eth0/address gives
    // r,sys,devices,x,eth0,address. Resolution is text only, and the new path is looked up from
    // the root again, so a target outside the tree answers empty.
    resolved.insert(resolved.end(), tokens.begin() + static_cast<long>(index) + 1, tokens.end());
    return _lookup(joinPath(resolved), hops + 1);
}

std::string SysFs::_makeAbsolutePath(const std::string& value, const std::string& path)
{
    std::vector<std::string> valueTokens = _tokenizePath(value);
    size_t up = 0;
    while (up < valueTokens.size() && valueTokens[up] == "..")
        ++up;
    if (up == 0)
        return value;

    std::vector<std::string> pathTokens = _tokenizePath(path);
    // The link sits in the directory of path's last token.
    size_t keep = pathTokens.size() > up + 1 ? pathTokens.size() - 1 - up : 0;
    // Example: path /r/sys/class/net/lo (5 tokens) with value ../../devices/virtual/net/lo has up
    // 2, keeps r and sys, and gives /r/sys/devices/virtual/net/lo/. Every token is followed by
    // "/", and too many ".." keep nothing and start at "/".
    std::string absolute = "/";
    for (size_t i = 0; i < keep; ++i)
        absolute += pathTokens[i] + "/";
    for (size_t i = up; i < valueTokens.size(); ++i)
        absolute += valueTokens[i] + "/";
    return absolute;
}

bool SysFs::existsPath(const std::string& path)
{
    if (path.empty())
        return false;
    std::vector<std::string> tokens = _tokenizePath(path);
    int first = _rootTokenCount(tokens);
    if (first < 0)
        return false;
    return _existsPath(_root.get(), tokens, static_cast<size_t>(first));
}

bool SysFs::_existsPath(SysFsTreeElement* node, std::vector<std::string>& tokens, size_t index)
{
    if (index == tokens.size())
        return true;
    SysFsTreeElement* child = node->findChild(tokens[index]);
    return child && _existsPath(child, tokens, index + 1);
}

int SysFs::dirList(const std::string& path, std::vector<std::string>& names)
{
    std::string absolute = (!path.empty() && path[0] == '/') ? path : "/" + path;
    if (isFile(absolute, SysFsLinkMask))
        return 0;
    std::vector<std::string> found;
    int count = scanDirectory(absolute, found);
    if (count < 0)
        return -1;
    // New names go in front of what the caller already holds; on failure names is left as it was.
    names.insert(names.begin(), found.begin(), found.end());
    return count;
}

bool SysFs::exists(const std::string& name)
{
    return !name.empty() && _exists(_root.get(), name, "");
}

bool SysFs::exists(const std::string& name, const std::string& value)
{
    return !name.empty() && _exists(_root.get(), name, value);
}

bool SysFs::existsDeviceClass(unsigned int classCode)
{
    char text[32];
    // Example: 0x0200 becomes "0x020000", which equals a class attribute whose line feed was
    // dropped when its text was folded.
    snprintf(text, sizeof(text), "0x%04x00", classCode);
    return exists("class", text);
}

bool SysFs::_exists(SysFsTreeElement* node, const std::string& name, const std::string& value)
{
    SysFsElement* element = node->getElement();
    if (element && element->getName() == name && (value.empty() || element->getValue() == value))
        return true;
    for (const auto& child : node->getChildren()) {
        if (_exists(child.get(), name, value))
            return true;
    }
    return false;
}

std::vector<std::string> SysFs::getPaths(const std::string& name, const std::string& value)
{
    std::vector<std::string> paths;
    _getPaths(_root.get(), name, value, paths);
    return paths;
}

bool SysFs::_getPaths(SysFsTreeElement* node, const std::string& name, const std::string& value,
                      std::vector<std::string>& out)
{
    SysFsElement* element = node->getElement();
    // "notset" matches any value, while an empty value matches only elements whose value is empty,
    // such as directories. Results follow tree order, alphasort within each directory.
    if (element && element->getName() == name && (value == "notset" || element->getValue() == value)) {
        out.push_back(element->getPath());
    } else {
        for (const auto& child : node->getChildren())
            _getPaths(child.get(), name, value, out);
    }
    return !out.empty();
}

void SysFs::toCout(bool showPermissions, bool showPath, int indentWidth)
{
    _toCout(0, _root.get(), showPermissions, showPath, indentWidth);
}

void SysFs::_toCout(int level, SysFsTreeElement* node, bool showPermissions, bool showPath, int indentWidth)
{
    // The deepest level printed so far is kept for stats.
    if (level > _depth)
        _depth = level;
    if (node->getElement())
        _toCout(level, node->getElement(), showPermissions, showPath, indentWidth);
    for (const auto& child : node->getChildren())
        _toCout(level + 1, child.get(), showPermissions, showPath, indentWidth);
}

void SysFs::_toCout(int level, SysFsElement* element, bool showPermissions, bool showPath, int indentWidth)
{
    std::cout << std::string(static_cast<size_t>(level > 0 && indentWidth > 0 ? level * indentWidth : 0), ' ')
              << (showPath ? element->getPath() : element->getName()) << ' ';
    if (showPermissions)
        std::cout << element->getPermissions() << ' ';
    // The separator is empty for directories, " = " for attributes and " -> " for links; a link
    // prints its stored raw target, not an absolute path.
    std::cout << element->getValueSeparator() << element->getValue() << '\n';
}

void SysFs::stats()
{
    std::cout << "Internal Stats:\n" << "Max Tree Depth= " << _depth << '\n';
}

// Entries of a sysfs subtree copied into memory: directories, attribute files
// (their text read once, when the element is built) and symbolic links (their
// target read once).
#ifndef QDT_SYSFS_ELEMENT_H
#define QDT_SYSFS_ELEMENT_H

#include "Logger.h"

#include <string>
#include <sys/stat.h>

// st_mode bits tested by isFile. A link's bits include a file's, so callers
// test for a link first.
constexpr unsigned int SysFsLinkMask = 0xA000;
constexpr unsigned int SysFsFileMask = 0x8000;
constexpr unsigned int SysFsDirectoryMask = 0x4000;

// True when lstat(path) succeeds and every bit of mask is set in st_mode.
bool isFile(const std::string& path, unsigned int mask);

class SysFsElement {
public:
    SysFsElement();
    SysFsElement(const std::string& name, const std::string& path);
    // A copy runs lstat on the path again.
    SysFsElement(const SysFsElement& other);
    SysFsElement& operator=(const SysFsElement&) = delete;
    virtual ~SysFsElement() = default;

    virtual std::string getName() const { return _name; }
    virtual std::string getPath() const { return _path; }
    virtual std::string getValueSeparator() const { return ""; }
    virtual std::string getValue() const { return ""; }

    struct stat getStat() const { return _stat; }
    // "[drwxr-xr-x]" style text of the type and permission bits.
    std::string getPermissions() const;
    // lstat on path; zeroes the stat data and answers false when it fails.
    bool loadStatData(const std::string& path);

private:
    std::string _name;
    std::string _path;
    struct stat _stat;
};

class SysFsDirectory : public SysFsElement {
public:
    SysFsDirectory() = default;
    SysFsDirectory(const std::string& name, const std::string& path) : SysFsElement(name, path) {}
    SysFsDirectory(const SysFsDirectory& other) = default;
};

class SysFsAttrib : public SysFsElement {
public:
    static constexpr size_t MaxValueLength = 4096;

    explicit SysFsAttrib(Logger& logger);
    SysFsAttrib(Logger& logger, const std::string& name, const std::string& path);
    // Takes the source's value; the file is not read again.
    SysFsAttrib(const SysFsAttrib& other);

    std::string getValueSeparator() const override { return " = "; }
    std::string getValue() const override { return _value; }

    // Folds line feeds and runs of blanks the way attribute texts are shown:
    // a blank or line feed becomes one blank when a non-blank follows it.
    static std::string _makePretty(const std::string& text);

private:
    std::string readData();

    Logger _logger;
    std::string _value;
};

class SysFsLink : public SysFsElement {
public:
    SysFsLink() = default;
    SysFsLink(const std::string& name, const std::string& path);
    SysFsLink(const SysFsLink& other);

    std::string getValueSeparator() const override { return " -> "; }
    std::string getValue() const override { return _value; }

private:
    std::string _value;
};

#endif

#include "SysFsElement.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The kernel lists some attributes for every device of a class and answers a
// read of them with one of these when the driver does not offer them
// (phys_port_name, a queue's traffic_class or xps_cpus).
bool notOfferedByTheDriver(int error)
{
    return error == EOPNOTSUPP || error == ENOTSUP || error == ENOENT || error == ENODATA;
}

}  // namespace

bool isFile(const std::string& path, unsigned int mask)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return false;
    return (status.st_mode & mask) == mask;
}

SysFsElement::SysFsElement()
{
    std::memset(&_stat, 0, sizeof(_stat));
}

SysFsElement::SysFsElement(const std::string& name, const std::string& path) : _name(name), _path(path)
{
    loadStatData(path);
}

SysFsElement::SysFsElement(const SysFsElement& other) : SysFsElement(other._name, other._path) {}

bool SysFsElement::loadStatData(const std::string& path)
{
    if (lstat(path.c_str(), &_stat) == 0)
        return true;
    std::memset(&_stat, 0, sizeof(_stat));
    return false;
}

std::string SysFsElement::getPermissions() const
{
    std::string text = "[";
    switch (_stat.st_mode & 0xF000) {
    case SysFsDirectoryMask: text += 'd'; break;
    case SysFsLinkMask: text += 'l'; break;
    default: text += '-'; break;
    }
    static const char letters[] = "rwx";
    for (int bit = 8; bit >= 0; --bit)
        text += (_stat.st_mode & (1u << bit)) ? letters[(8 - bit) % 3] : '-';
    return text + "]";
}

SysFsAttrib::SysFsAttrib(Logger& logger) : _logger(logger) {}

SysFsAttrib::SysFsAttrib(Logger& logger, const std::string& name, const std::string& path)
    : SysFsElement(name, path), _logger(logger)
{
    _value = readData();
}

SysFsAttrib::SysFsAttrib(const SysFsAttrib& other)
    : SysFsElement(other), _logger(other._logger), _value(other._value)
{
}

std::string SysFsAttrib::readData()
{
    // Reading debugfs files can have side effects in drivers.
    if (getPath().find("/kernel/debug") != std::string::npos)
        return "";

    char buffer[MaxValueLength];
    std::memset(buffer, 0, sizeof(buffer));
    ssize_t count = 0;
    // Non-blocking: some attributes wait on hardware. No link is followed:
    // the entry was a regular file when it was listed.
    int fd = open(getPath().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        count = read(fd, buffer, sizeof(buffer));
        if (count < 0) {
            int error = errno;
            if (notOfferedByTheDriver(error))
                _logger.info("%s: not offered by the driver (%s)", getPath().c_str(), strerror(error));
            // Attributes that the device cannot answer now fail with these.
            else if (error != EAGAIN && error != EINVAL && error != EIO)
                _logger.error("%s. Can't read %s", strerror(error), getPath().c_str());
            count = 0;
        }
        close(fd);
    }
    return _makePretty(std::string(buffer, strnlen(buffer, static_cast<size_t>(count))));
}

std::string SysFsAttrib::_makePretty(const std::string& text)
{
    std::string pretty;
    pretty.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != ' ' && c != '\n')
            pretty += c;
        else if (i + 1 < text.size() && text[i + 1] != ' ')
            pretty += ' ';
    }
    return pretty;
}

SysFsLink::SysFsLink(const std::string& name, const std::string& path) : SysFsElement(name, path)
{
    char buffer[PATH_MAX];
    ssize_t length = readlink(path.c_str(), buffer, sizeof(buffer));
    // A target that fills the whole buffer may have been cut: keep none.
    if (length > 0 && static_cast<size_t>(length) < sizeof(buffer))
        _value.assign(buffer, static_cast<size_t>(length));
}

SysFsLink::SysFsLink(const SysFsLink& other) : SysFsElement(other), _value(other._value) {}

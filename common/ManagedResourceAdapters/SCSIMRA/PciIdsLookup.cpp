// Vendor and product names from a file in the layout of the PCI identity
// database (pci.ids): vendor lines at the start of a line, their device lines
// indented by one tab and subsystem lines by two.
#include "ScsiMRA.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// Lines of any length, read into one buffer that grows as needed.
class LineReader {
public:
    explicit LineReader(FILE* file) : _file(file) {}
    ~LineReader() { std::free(_line); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line with its line end, or null at the end of the file.
    const char* next() { return getline(&_line, &_capacity, _file) >= 0 ? _line : nullptr; }

private:
    FILE* _file;
    char* _line = nullptr;
    size_t _capacity = 0;
};

int giveName(const char* text, char** name)
{
    *name = strdup(text);
    return *name ? 0 : -1;
}

std::string hexKey(const char* format, int a, int b = 0)
{
    char key[32];
    std::snprintf(key, sizeof key, format, static_cast<unsigned int>(a), static_cast<unsigned int>(b));
    return key;
}

} // namespace

extern "C" {

int iscsi_get_vendor_name(FILE* file, int vendor, char** name)
{
    if (!file || !name)
        return -1;
    LineReader lines(file);
    while (const char* line = lines.next()) {
        if (blank(line[0]))
            continue;
        unsigned int id = 0;
        int end = 0;
        char word[256];
        if (std::sscanf(line, "%4x%n  %255s", &id, &end, word) != 2 || id != static_cast<unsigned int>(vendor))
            continue;
        // The name follows the identifier and its two blanks.
        for (int i = 0; i < 2 && blank(line[end]); ++i)
            ++end;
        return giveName(line + end, name);
    }
    return -1;
}

int iscsi_get_product_name(FILE* file, int device, int subsystemVendor, int subsystemDevice, char** name)
{
    if (!file || !name)
        return -1;
    // Only a device with its subsystem numbers is looked up.
    if (subsystemVendor < 0 || subsystemDevice < 0)
        return -1;
    const std::string deviceKey = hexKey("%04x  ", device);
    const std::string subsystemKey = hexKey("%04x %04x  ", subsystemVendor, subsystemDevice);
    LineReader lines(file);
    while (const char* line = lines.next()) {
        if (line[0] == '#')
            continue;
        if (!blank(line[0]))
            return -1; // the next vendor's block
        const char* at = std::strstr(line, deviceKey.c_str());
        if (!at)
            continue;
        const std::string deviceName = at + deviceKey.size();
        const char* following = lines.next();
        const char* subsystem = following ? std::strstr(following, subsystemKey.c_str()) : nullptr;
        return giveName(subsystem ? subsystem + subsystemKey.size() : deviceName.c_str(), name);
    }
    return -1;
}

int IsISCSI(char* text)
{
    if (!text)
        return 0;
    for (char* c = text; *c; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return std::strstr(text, "ISCSI") ? 1 : 0;
}

} // extern "C"

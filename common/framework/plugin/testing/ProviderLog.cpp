/*
 * Reads a working-directory log from a byte offset fixed at construction, so a Now reader sees
 * only text appended after it was made. Every query rereads the file through text(); lines()
 * splits each line into source, level and message, and the other queries filter or count those
 * parts.
 */
#include "ProviderLog.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace QDT::testing {

namespace {

// Gives the file's size in bytes, or 0 when it cannot be read, so a reader made with Now before
// the file exists reads it from its first byte.
size_t sizeOf(const std::filesystem::path& path)
{
    std::error_code absent;
    const auto size = std::filesystem::file_size(path, absent);
    return absent ? 0 : static_cast<size_t>(size);
}

}  // namespace

// _path is declared before _from, so it is already set when sizeOf reads it; with Start the offset
// is 0 and the whole file is read.
ProviderLog::ProviderLog(const std::string& name, From from)
    : _path(std::filesystem::current_path() / (name + ".log")), _from(from == Now ? sizeOf(_path) : 0)
{
}

std::string ProviderLog::text() const
{
    std::ifstream in(_path);
    in.seekg(static_cast<std::streamoff>(_from));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<ProviderLog::Line> ProviderLog::lines() const
{
    std::istringstream in(text());
    std::vector<Line> out;
    // Example: "[12:00][Disk][Error] gone" puts source at 8, level at 14 and message at 19, which
    // gives source "Disk", level "Error" and message "gone".
    for (std::string each; std::getline(in, each);) {
        // "[time][source][level] message"
        const size_t source = each.find("][") + 2;
        const size_t level = each.find("][", source) + 2;
        const size_t message = each.find("] ", level);
        out.push_back({each.substr(source, level - 2 - source), each.substr(level, message - level),
                       each.substr(message + 2)});
    }
    return out;
}

std::vector<std::string> ProviderLog::untimed() const
{
    std::vector<std::string> out;
    for (const Line& line : lines())
        out.push_back(line.untimed());
    return out;
}

std::vector<std::string> ProviderLog::messages() const
{
    std::vector<std::string> out;
    for (const Line& line : lines())
        out.push_back(line.message);
    return out;
}

size_t ProviderLog::count(const std::string& message) const
{
    const std::vector<std::string> all = messages();
    return static_cast<size_t>(std::count(all.begin(), all.end(), message));
}

size_t ProviderLog::count(const std::string& source, const std::string& message) const
{
    const std::vector<Line> all = lines();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const Line& line) {
        return line.source == source && line.message == message;
    }));
}

std::vector<std::string> ProviderLog::errors() const
{
    std::vector<std::string> out;
    for (const Line& line : lines())
        if (line.level == "Error")
            out.push_back(line.source + ": " + line.message);
    return out;
}

}  // namespace QDT::testing

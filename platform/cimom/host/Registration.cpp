/*
 * Reads registration lines from the files of a plug-in directory, checks each field, and keeps the
 * accepted registrations, one error text per rejected line, and a class-to-superclass map built
 * from the accepted lines. A line is dropped at its first error and parsing moves on to the next.
 * Lines that repeat a namespace and class pair, or whose superclass chain contradicts or loops
 * through earlier lines, are refused. hierarchy exposes the resulting links.
 */
#include "Registration.h"

#include "CimNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Cimom {

namespace {

bool isAlnum(char c)
{
    // Tests plain ASCII ranges, so the result does not depend on the locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isProviderName(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return isAlnum(c) || c == '.' || c == '-';
    });
}

// A plain file name of the plug-in directory: no path, nothing hidden.
bool isLibraryName(const std::string& text)
{
    // A leading dot also rules out "." and ".."; '/' is not allowed, so the name cannot leave the
    // directory.
    return !text.empty() && text[0] != '.' && std::all_of(text.begin(), text.end(), [](char c) {
        return isAlnum(c) || c == '.' || c == '-' || c == '+';
    });
}

// Fields quoted in messages are shown short and printable.
std::string shown(const std::string& text)
{
    std::string out = "\"";
    // Shows at most 64 characters and replaces control and non-ASCII bytes with '?'. A
    // 70-character text shows its first 64 followed by the ellipsis.
    for (size_t i = 0; i < text.size() && i < 64; ++i)
        out += (text[i] >= 0x20 && text[i] < 0x7f) ? text[i] : '?';
    return out + (text.size() > 64 ? "...\"" : "\"");
}

std::vector<std::string> split(const std::string& text, const char* separators)
{
    std::vector<std::string> fields;
    // A run of separators counts as one, and leading or trailing separators give no empty field: "
    // a  b " gives {"a", "b"}, and a text of only separators gives none.
    size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(separators, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    return fields;
}

}  // namespace

bool RegistrationSet::readDirectory(const std::string& dir)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(dir, error);
    if (error) {
        _errors.push_back(dir + ": cannot read the plug-in directory: " + error.message());
        return false;
    }
    std::vector<std::string> files;
    // increment with an error code reports failures through error, which is checked after the
    // loop, instead of throwing.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string suffix = FileSuffix;
        std::error_code unreadable;  // such a file is reported when read
        // Keeps names that end in the suffix and are longer than it, so a file named just the
        // suffix is skipped. A failed stat counts as not a directory, which leaves the report to
        // readFile.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            !it->is_directory(unreadable))
            files.push_back(it->path().string());
    }
    if (error) {
        _errors.push_back(dir + ": cannot read the plug-in directory: " + error.message());
        return false;
    }
    // Sorting fixes the order of reading, so when two files register the same class, the file that
    // sorts first wins.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        readFile(file);
    return true;
}

void RegistrationSet::readFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        _errors.push_back(path + ": cannot read: " + std::strerror(errno));
        return;
    }
    parse(in, path);
}

void RegistrationSet::parse(std::istream& in, const std::string& fileName)
{
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        const std::string origin = fileName + ":" + std::to_string(number);
        // An over-long line is reported and skipped, and numbering keeps counting so later origins
        // stay right.
        if (line.size() > MaxLineLength) {
            _error(origin, "line longer than " + std::to_string(MaxLineLength) + " characters");
            continue;
        }
        // Everything from the first '#' onward is dropped, even inside a field.
        _parseLine(line.substr(0, line.find('#')), origin);
    }
}

void RegistrationSet::_parseLine(const std::string& line, const std::string& origin)
{
    const std::vector<std::string> fields = split(line, " \t\r\v\f");
    if (fields.empty())
        return;
    // Fields beyond the fifth are the superclass chain, nearest superclass first.
    if (fields.size() < 5) {
        _error(origin, "expected <class> <provider> <library> <kinds> <namespace> [superclass ...], found " +
                           std::to_string(fields.size()) + " field" + (fields.size() == 1 ? "" : "s"));
        return;
    }
    Registration registration;
    registration.className = fields[0];
    registration.providerName = fields[1];
    registration.library = fields[2];
    registration.nameSpace = fields[4];
    registration.superclasses.assign(fields.begin() + 5, fields.end());
    registration.origin = origin;

    if (!isCimName(registration.className))
        return _error(origin, "class name " + shown(registration.className) + " is not a CIM name");
    if (!isProviderName(registration.providerName))
        return _error(origin, "provider name " + shown(registration.providerName) +
                                  " may hold only letters, digits, '_', '.' and '-'");
    if (!isLibraryName(registration.library))
        return _error(origin, "library " + shown(registration.library) +
                                  " must be a plain file name in the plug-in directory");
    if (!isNameSpace(registration.nameSpace))
        return _error(origin, "namespace " + shown(registration.nameSpace) + " is not a CIM namespace");
    // Kinds are separated by commas: "instance,method" sets bits 0 and 2, giving 5, and repeating
    // a kind just sets its bit again.
    for (const std::string& word : split(fields[3], ",")) {
        ProviderKind kind;
        if (!parseKind(word, kind))
            return _error(origin, "unknown provider kind " + shown(word) +
                                      " (expected instance, association, method or indication)");
        registration.kinds |= kindBit(kind);
    }
    // Reached when the field holds only commas, since split then returns no words.
    if (registration.kinds == 0)
        return _error(origin, "no provider kind given");
    for (const std::string& superclass : registration.superclasses)
        if (!isCimName(superclass))
            return _error(origin, "superclass " + shown(superclass) + " is not a CIM name");

    // Lower-cased, so the same class and namespace spelled in another case counts as a duplicate.
    const std::string key = lowerCase(registration.nameSpace) + ":" + lowerCase(registration.className);
    auto earlier = _registered.find(key);
    if (earlier != _registered.end())
        return _error(origin, "class " + registration.className + " in namespace " + registration.nameSpace +
                                  " is already registered at " + earlier->second);
    const std::string chainError = _checkChain(registration);
    if (!chainError.empty())
        return _error(origin, chainError);

    // Recorded only after every check passes, so a rejected line leaves nothing behind but its
    // error.
    _registered[key] = origin;
    _addChain(registration);
    _registrations.push_back(std::move(registration));
}

// The line's chain must agree with what earlier lines said and must not loop.
std::string RegistrationSet::_checkChain(const Registration& registration) const
{
    std::vector<std::string> chain{registration.className};
    chain.insert(chain.end(), registration.superclasses.begin(), registration.superclasses.end());
    std::set<std::string> seen;
    for (const std::string& name : chain)
        if (!seen.insert(lowerCase(name)).second)
            return "class " + name + " appears twice in the superclass chain of " + registration.className;

    for (size_t i = 0; i < chain.size(); ++i) {
        const std::string superclass = i + 1 < chain.size() ? chain[i + 1] : std::string();
        // This line declares a superclass for every class but the last, and for the class itself
        // when no superclasses are given, meaning it has none. The top of a given chain says
        // nothing about its own superclass.
        const bool declared = i + 1 < chain.size() || registration.superclasses.empty();
        auto it = _links.find(lowerCase(chain[i]));
        if (!declared || it == _links.end() || !it->second.declared)
            continue;
        // For example, if an earlier line gave B the superclass A, a line "X B C" is refused and
        // names A and that earlier origin.
        if (lowerCase(it->second.superclass) != lowerCase(superclass))
            return "class " + chain[i] + " has superclass " +
                   (superclass.empty() ? std::string("none") : superclass) + " here but " +
                   (it->second.superclass.empty() ? std::string("none") : it->second.superclass) + " at " +
                   it->second.origin;
    }
    // Above the chain's top, earlier lines must not lead back into it.
    for (std::string name = lowerCase(chain.back()); !name.empty();) {
        // Walks declared links upward from the chain's top. Meeting a class of this chain means a
        // loop: after "A B", the line "B A" leads from A back to B. The walk ends because accepted
        // links never loop.
        auto it = _links.find(name);
        if (it == _links.end())
            break;
        name = lowerCase(it->second.superclass);
        if (seen.count(name))
            return "the superclass chain of " + registration.className + " makes " + it->second.superclass +
                   " its own ancestor (see " + it->second.origin + ")";
    }
    return {};
}

void RegistrationSet::_addChain(const Registration& registration)
{
    std::vector<std::string> chain{registration.className};
    chain.insert(chain.end(), registration.superclasses.begin(), registration.superclasses.end());
    for (size_t i = 0; i < chain.size(); ++i) {
        ClassLink& link = _links[lowerCase(chain[i])];
        if (link.name.empty())
            link.name = chain[i];
        const bool declared = i + 1 < chain.size() || registration.superclasses.empty();
        // The first declaration wins; _checkChain has already made sure a later one agrees.
        if (declared && !link.declared) {
            link.superclass = i + 1 < chain.size() ? chain[i + 1] : std::string();
            link.declared = true;
            link.origin = registration.origin;
        }
    }
}

void RegistrationSet::_error(const std::string& origin, const std::string& text)
{
    _errors.push_back(origin + ": " + text);
}

std::vector<std::pair<std::string, std::string>> RegistrationSet::hierarchy() const
{
    std::vector<std::pair<std::string, std::string>> links;
    // Each class seen appears once, with an empty superclass when it is a root or none has been
    // declared.
    for (const auto& entry : _links)
        links.emplace_back(entry.second.name, entry.second.superclass);
    return links;
}

}  // namespace Cimom

// Provider registrations: which provider of which plug-in library serves a
// class, with what kinds, in which namespace, under which superclasses.
//
// Each plug-in ships a text file "<anything>.reg" beside its library. One line
// per class, fields separated by blanks, "#" starts a comment:
//
//   # class          provider   library               kinds            namespace  superclasses, nearest first
//   QDT_TestDisk     TestDisks  libQDTCimomTestA.so   instance,method  root/qkz   QDT_TestElement CIM_ManagedElement
//
// kinds is a comma-separated list of instance, association, method and
// indication. A class without superclasses is a root class. A bad line is
// reported with its file and line number and left out; the others count.
#ifndef QDT_CIMOM_HOST_REGISTRATION_H
#define QDT_CIMOM_HOST_REGISTRATION_H

#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProviderKind.h"

namespace Cimom {

struct Registration {
    std::string className;
    std::string providerName;
    std::string library;  // a file name in the plug-in directory
    unsigned kinds = 0;   // kindBit() of every kind served
    std::string nameSpace;
    std::vector<std::string> superclasses;  // nearest first
    std::string origin;                     // "file:line", for messages

    bool serves(ProviderKind kind) const { return (kinds & kindBit(kind)) != 0; }
};

class RegistrationSet {
public:
    static constexpr const char* FileSuffix = ".reg";
    static constexpr size_t MaxLineLength = 4096;

    // Reads every *.reg file of dir in name order; false when the directory
    // itself cannot be read.
    bool readDirectory(const std::string& dir);
    void readFile(const std::string& path);
    // fileName only labels the messages.
    void parse(std::istream& in, const std::string& fileName);

    const std::vector<Registration>& registrations() const { return _registrations; }
    const std::vector<std::string>& errors() const { return _errors; }
    // Every class named anywhere with its superclass ("" for a root class or
    // one whose superclass no line gives).
    std::vector<std::pair<std::string, std::string>> hierarchy() const;

private:
    struct ClassLink {
        std::string name;
        std::string superclass;
        bool declared = false;  // false: only seen at the top of a chain
        std::string origin;
    };

    void _parseLine(const std::string& line, const std::string& origin);
    std::string _checkChain(const Registration& registration) const;
    void _addChain(const Registration& registration);
    void _error(const std::string& origin, const std::string& text);

    std::vector<Registration> _registrations;
    std::vector<std::string> _errors;
    std::map<std::string, ClassLink> _links;        // by lower-case class name
    std::map<std::string, std::string> _registered;  // "namespace:class" (lower case) -> origin
};

}  // namespace Cimom

#endif

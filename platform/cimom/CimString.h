// CMPIString. Its handle points at its characters, as the standard's
// CMGetCharPtr macro expects of every object manager.
#ifndef QDT_CIMOM_CIMSTRING_H
#define QDT_CIMOM_CIMSTRING_H

#include <string>

#include "Encapsulated.h"

namespace Cimom {

class CimString : public Encapsulated<CimString, CMPIString, CMPIStringFT> {
public:
    explicit CimString(std::string text);
    CimString(const CimString& other);

    const std::string& text() const { return _text; }
    const char* typeName() const override { return "CMPIString"; }
    std::string toString() const override { return _text; }
    static CMPIStringFT* functionTable();

    // A new string of the calling thread's current arena.
    static CMPIString* make(const std::string& text);

private:
    std::string _text;
};

// The strings a getter returns (class name, key names, a date-time's text)
// belong to the object asked, one per field, so asking again does not pile
// strings up on a thread that lives long. A string its field no longer
// matches moves to the current arena: a plug-in still holding it keeps it
// until its request ends. Cached strings ignore release().
//
// Strict object managers instead make a new string of the current arena at
// every call, as standard ones do, so that a long-lived thread that never
// frees its temporaries shows it (Broker::setStrict).
class StringCache {
public:
    StringCache() = default;
    StringCache(const StringCache&) {}  // a copy starts empty
    StringCache& operator=(const StringCache&) { return *this; }

    CMPIString* get(const std::string& text) const;
    static void setFreshEachTime(bool fresh);

private:
    mutable std::unique_ptr<CimString> _string;
};

}  // namespace Cimom

#endif

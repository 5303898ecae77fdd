// CMPIDateTime: a point in time (microseconds since 1970-01-01 UTC) or an
// interval (microseconds), with the CIM text forms
// "yyyymmddhhmmss.mmmmmm+utc" and "ddddddddhhmmss.mmmmmm:000".
#ifndef QDT_CIMOM_CIMDATETIME_H
#define QDT_CIMOM_CIMDATETIME_H

#include <cstdint>
#include <string>

#include "CimString.h"
#include "Encapsulated.h"

namespace Cimom {

class CimDateTime : public Encapsulated<CimDateTime, CMPIDateTime, CMPIDateTimeFT> {
public:
    // Throws CimError (invalid parameter) for values the text form cannot hold
    // (points after the year 9999, intervals of 100000000 days or more).
    CimDateTime(uint64_t microseconds, bool interval);
    CimDateTime(const CimDateTime& other) = default;

    static CimDateTime now();
    // Parses the CIM text form; throws CimError (invalid parameter) when malformed.
    static CimDateTime parse(const std::string& text);

    uint64_t microseconds() const { return _microseconds; }
    bool isInterval() const { return _interval; }
    std::string text() const;
    CMPIString* textString() const { return _textString.get(text()); }  // for getStringFormat

    const char* typeName() const override { return "CMPIDateTime"; }
    std::string toString() const override { return text(); }
    static CMPIDateTimeFT* functionTable();

private:
    uint64_t _microseconds;
    bool _interval;
    StringCache _textString;
};

}  // namespace Cimom

#endif

/*
 * Each CimString backs a CMPIString handle with a std::string whose characters the handle points
 * at. StringCache keeps one pinned string per field, so getters can return the same one
 * repeatedly. A process-wide switch makes getters allocate a new arena string on each call
 * instead.
 */
#include "CimString.h"

#include <atomic>

namespace Cimom {

namespace {

const char* stringGetCharPtr(const CMPIString* s, CMPIStatus* rc)
{
    return guard<const char*>(rc, nullptr, [&] { return self<CimString>(s).text().c_str(); });
}

CMPIStringFT stringFT = {
    CMPICurrentVersion,
    releaseEntry<CimString>,
    cloneEntry<CimString>,
    stringGetCharPtr,
};

}  // namespace

CimString::CimString(std::string text) : _text(std::move(text))
{
    setHandle(const_cast<char*>(_text.c_str()));
}

CimString::CimString(const CimString& other) : Encapsulated(other), _text(other._text)
{
    // The copy points its handle at its own buffer, never at other's.
    setHandle(const_cast<char*>(_text.c_str()));
}

CMPIStringFT* CimString::functionTable()
{
    return &stringFT;
}

namespace {
std::atomic<bool> s_freshEachTime{false};
}

void StringCache::setFreshEachTime(bool fresh)
{
    s_freshEachTime.store(fresh);
}

CMPIString* StringCache::get(const std::string& text) const
{
    if (s_freshEachTime.load())
        return CimString::make(text);
    // The cached string is reused only while its text still equals the field's.
    if (_string && _string->text() == text)
        return _string->cmpi();
    // The new string is made before the old one is moved out, so a failing allocation leaves the
    // cache as it was.
    auto fresh = std::make_unique<CimString>(text);
    fresh->setPinned(true);
    if (_string) {
        _string->setPinned(false);
        // The replaced string goes to the current arena instead of being freed, as a plug-in may
        // still hold it.
        ObjectArena::current().adopt(std::move(_string));
    }
    _string = std::move(fresh);
    return _string->cmpi();
}

CMPIString* CimString::make(const std::string& text)
{
    return makeInArena<CimString>(text)->cmpi();
}

}  // namespace Cimom

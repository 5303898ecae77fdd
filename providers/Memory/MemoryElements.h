// What the memory boards, modules, their slots and the slots' locations
// share, each written once for the board-slot record and the module-slot
// record: a copy of the element's record taken when the object is built and
// its index, which a key falls back to when the location code yields no
// location items or another element of the class has the same code.
#ifndef QDT_MEMORY_MEMORYELEMENTS_H
#define QDT_MEMORY_MEMORYELEMENTS_H

#include <atomic>
#include <initializer_list>
#include <string>

#include "CmpiManagedElement.h"
#include "kabmc.h"

namespace QDT {

template <class Record>
class MemoryRecordElement : public CmpiManagedElement {
public:
    const Record& record() const { return _record; }

protected:
    MemoryRecordElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                        const Record& record, bool codeShared)
        : CmpiManagedElement(logger, nameSpace, className), _index(index), _record(record), _codeShared(codeShared)
    {
    }

    // The code the element's key is made from: the null code, which keys it
    // by its index, where the record has none or its code is shared.
    physloc_t _keyCode(int (Record::*getter)(physloc_t&) const) const;

    const int _index;
    Record _record;
    // Another element of the class has the same location code.
    const bool _codeShared;
};

// The words of an element's display text: `located` and the location's text
// when the record has a location code; without one, `mainboard` for index 0
// where the class names it, else `unlocated` and " [instance id:<index>]".
// Either way " on Processor N" follows where the record names one.
struct MemoryDisplayWords {
    const char* located;
    const char* unlocated;
    const char* mainboard = nullptr;
};

// An element keyed by CreationClassName and a Tag made from its location
// code (a board, a module or the slot of either).
template <class Record>
class MemoryTaggedElement : public MemoryRecordElement<Record> {
public:
    CmpiCpp::CmpiObjectPath getPath() override;

    // The element's display text.
    void getDisplayName(std::string& name) const;

protected:
    MemoryTaggedElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                        const Record& record, bool codeShared, const MemoryDisplayWords& words)
        : MemoryRecordElement<Record>(logger, nameSpace, className, index, record, codeShared), _words(words)
    {
    }

    // A new instance with CreationClassName and Tag, then the display text
    // under each of textNames in turn; display is set to that text.
    CmpiCpp::CmpiInstance _newTaggedInstance(
        std::string& display,
        std::initializer_list<const char*> textNames = {"Name", "Caption", "ElementName", "Description"});

private:
    const MemoryDisplayWords _words;
};

// A board or a module, which the worker alerts on when it degrades.
template <class Record>
class MemoryAlertedElement : public MemoryTaggedElement<Record> {
public:
    // What names this element from one build to the next: its class and its
    // location code, or its Tag when it has no code of its own (none, or one
    // it shares). (Without the maker's BMC the Tag falls back to a number
    // that shifts when an earlier element goes; the code does not.)
    std::string identity() const;

    // Whether the element's failure alert has been sent; the alert logic's own.
    std::atomic<bool> _reported{false};

protected:
    using MemoryTaggedElement<Record>::MemoryTaggedElement;
};

// Where a slot is: keyed by the slot's location code as PhysicalPosition and
// a Name made from it.
template <class Record>
class MemorySlotLocation : public MemoryRecordElement<Record> {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    // words precede the location's text in the three texts of the instance.
    MemorySlotLocation(Logger& logger, const std::string& nameSpace, const char* className, int index,
                       const Record& record, bool codeShared, const char* words)
        : MemoryRecordElement<Record>(logger, nameSpace, className, index, record, codeShared), _words(words)
    {
    }

    // The kind of the location's tag (ElementLocationTagDesc).
    virtual unsigned short _tagKind() const = 0;

private:
    // The key "Name".
    std::string _name() const;

    const char* const _words;
};

}  // namespace QDT

#endif

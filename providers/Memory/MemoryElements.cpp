/*
 * Builds the paths, display text, instances and alert identities shared by memory boards, modules,
 * their slots and slot locations, for the board-slot and module-slot records only. A tagged
 * element keys its path by CreationClassName and a Tag made from the record's code, or from class
 * and index when _keyCode gives the null code. A slot location keys by PhysicalPosition and a Name
 * built the same way from the slot code. The instance builders call getPath first so that each
 * instance's keys match its path.
 */
#include "MemoryElements.h"

#include "MemoryLocations.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "QDTPhysloc.h"

namespace QDT {

template <class Record>
physloc_t MemoryRecordElement<Record>::_keyCode(int (Record::*getter)(physloc_t&) const) const
{
    return _codeShared ? BMC_physloc_NULL : Memory::codeOr(_record, getter);
}

template <class Record>
CmpiCpp::CmpiObjectPath MemoryTaggedElement<Record>::getPath()
{
    CmpiCpp::CmpiObjectPath path = this->_newPath();
    path.addKey("CreationClassName", this->_className);
    path.addKey("Tag", Memory::uniqueID(this->_className, this->_keyCode(&Record::getPhysLoc), this->_index));
    return path;
}

template <class Record>
void MemoryTaggedElement<Record>::getDisplayName(std::string& name) const
{
    physloc_t code;
    // The text uses the record's own code even when the key falls back to the index, so elements
    // that share a code show the same location text but still get distinct Tags.
    if (this->_record.getPhysLoc(code) == 0)
        name = _words.located + QDTPhysloc::physlocToHWLocation(code);
    else if (this->_index == 0 && _words.mainboard)
        name = _words.mainboard;
    else
        name = std::string(_words.unlocated) + " [instance id:" + std::to_string(this->_index) + "]";
    name += Memory::onProcessor(this->_record);
}

template <class Record>
CmpiCpp::CmpiInstance MemoryTaggedElement<Record>::_newTaggedInstance(std::string& display,
                                                                    std::initializer_list<const char*> textNames)
{
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = this->_newInstance(path);
    getDisplayName(display);
    instance.addProperty("CreationClassName", this->_className);
    // Copied from the path rather than rebuilt, so the instance's Tag cannot differ from its
    // path's.
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : textNames)
        instance.addProperty(name, display);
    return instance;
}

template <class Record>
std::string MemoryAlertedElement<Record>::identity() const
{
    physloc_t code;
    if (this->_codeShared || this->_record.getPhysLoc(code) != 0)
        return Memory::uniqueID(this->_className, BMC_physloc_NULL, this->_index);
    // All sizeof code.byte raw bytes go in unchanged, so the result need not be readable text. The
    // class prefix keeps equal codes of different classes apart.
    return std::string(this->_className) + ":" +
           std::string(reinterpret_cast<const char*>(code.byte), sizeof code.byte);
}

template <class Record>
CmpiCpp::CmpiObjectPath MemorySlotLocation<Record>::getPath()
{
    const physloc_t code = Memory::codeOr(this->_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiObjectPath path = this->_newPath();
    // PhysicalPosition holds the slot code even when it is shared. Only Name falls back to the
    // index, and that is what keeps locations on one code apart.
    path.addKey("PhysicalPosition", Memory::physlocText(code));
    path.addKey("Name", _name());
    return path;
}

template <class Record>
std::string MemorySlotLocation<Record>::_name() const
{
    return Memory::uniqueID(this->_className, this->_keyCode(&Record::getSlotPhysLoc), this->_index);
}

template <class Record>
CmpiCpp::CmpiInstance MemorySlotLocation<Record>::getInstance()
{
    const physloc_t code = Memory::codeOr(this->_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiInstance instance = this->_newInstance(getPath());
    const std::string text = _words + QDTPhysloc::physlocToHWLocation(code) + Memory::onProcessor(this->_record);
    Memory::addLocationProperties(instance, this->_logger, code, _name(), text, _tagKind());
    return instance;
}

// The members are defined here rather than in the header, so only these two record types can
// instantiate the templates.
template class MemoryTaggedElement<MemoryMRAMemBoardSlotObject>;
template class MemoryTaggedElement<MemoryMRAMemModuleSlotObject>;
template class MemoryAlertedElement<MemoryMRAMemBoardSlotObject>;
template class MemoryAlertedElement<MemoryMRAMemModuleSlotObject>;
template class MemorySlotLocation<MemoryMRAMemBoardSlotObject>;
template class MemorySlotLocation<MemoryMRAMemModuleSlotObject>;

}  // namespace QDT

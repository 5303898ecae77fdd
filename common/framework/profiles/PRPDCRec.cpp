/*
 * Builds a data-collection record, copying names and types up to their null pointers and levels up
 * to -1, so level 0 stays storable.
 */
#include "PRPDCRec.h"

#include "NullTerminatedList.h"

namespace QDT {

PRPDCRec::PRPDCRec(int id, const std::string& profileName, const std::string& nameSpace,
                   const char* const* classNames, const char* const* classTypes, const int* classLevels)
    : id(id),
      profileName(profileName),
      nameSpace(nameSpace),
      classNames(copyStringList(classNames)),
      classTypes(copyStringList(classTypes)),
      classLevels(copyIntList(classLevels, -1))
{
}

}  // namespace QDT

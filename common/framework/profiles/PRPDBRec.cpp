/*
 * Builds a registered-profile record from one table row, turning each terminated C array into an
 * owned vector, so the row's arrays are read once, while the record is built.
 */
#include "PRPDBRec.h"

#include "NullTerminatedList.h"

namespace QDT {

// Both id lists stop at 0, so an id of 0 can never be stored as a reference or extension; a null
// pointer for any list gives an empty vector.
PRPDBRec::PRPDBRec(int id, int registeredOrganization, const std::string& otherRegisteredOrganization,
                   const std::string& registeredName, const std::string& registeredVersion,
                   const char* const* centralClassNames, const char* const* centralClassNameSpaces,
                   const char* const* implementationProfiles, const int* referencedProfiles,
                   const int* extendedProfiles)
    : id(id),
      registeredOrganization(registeredOrganization),
      otherRegisteredOrganization(otherRegisteredOrganization),
      registeredName(registeredName),
      registeredVersion(registeredVersion),
      referencedProfiles(copyIntList(referencedProfiles, 0)),
      extendedProfiles(copyIntList(extendedProfiles, 0)),
      centralClassNames(copyStringList(centralClassNames)),
      centralClassNameSpaces(copyStringList(centralClassNameSpaces)),
      implementationProfiles(copyStringList(implementationProfiles))
{
}

}  // namespace QDT

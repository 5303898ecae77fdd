// One registered profile: its organisation, name and version, the profiles it
// references and extends (by id), and its central classes. A plain value.
#ifndef QDT_PROFILES_PRPDBREC_H
#define QDT_PROFILES_PRPDBREC_H

#include <string>
#include <vector>

namespace QDT {

class PRPDBRec {
public:
    PRPDBRec() = default;
    // The string lists end with a null pointer, the id lists with 0; each is
    // copied, so the record never refers to the arrays afterwards.
    PRPDBRec(int id, int registeredOrganization, const std::string& otherRegisteredOrganization,
             const std::string& registeredName, const std::string& registeredVersion,
             const char* const* centralClassNames, const char* const* centralClassNameSpaces,
             const char* const* implementationProfiles, const int* referencedProfiles,
             const int* extendedProfiles);

    // The instance identifier is "QKZ:" followed by the id.
    int id = 0;
    // 2 for DMTF, 11 for SNIA, 1 for "other".
    int registeredOrganization = 0;
    std::string otherRegisteredOrganization;
    std::string registeredName;
    // Kept as text: letters may follow the digits ("1.0.0a").
    std::string registeredVersion;
    std::vector<int> referencedProfiles;
    std::vector<int> extendedProfiles;
    std::vector<std::string> centralClassNames;
    // Parallel to centralClassNames.
    std::vector<std::string> centralClassNameSpaces;
    std::vector<std::string> implementationProfiles;
};

}  // namespace QDT

#endif

// One maker profile's configuration data collection: the candidate classes
// (name, type, collection level) looked for in the row's namespace, and the
// lists a user fills with the candidates it found implemented. A plain value.
#ifndef QDT_PROFILES_PRPDCREC_H
#define QDT_PROFILES_PRPDCREC_H

#include <string>
#include <vector>

namespace QDT {

class PRPDCRec {
public:
    PRPDCRec() = default;
    // classNames and classTypes end with a null pointer, classLevels with -1
    // (0 is a level); each is copied. The collection lists start empty.
    PRPDCRec(int id, const std::string& profileName, const std::string& nameSpace,
             const char* const* classNames, const char* const* classTypes, const int* classLevels);

    // 100 to 199, apart from the registered profiles' ids.
    int id = 0;
    std::string profileName;
    std::string nameSpace;
    // classNames, classTypes ("Instance" or "Association") and classLevels
    // are parallel.
    std::vector<std::string> classNames;
    std::vector<std::string> classTypes;
    std::vector<int> classLevels;
    // Filled by the user, parallel, in candidate order.
    std::vector<std::string> collectionClassNames;
    std::vector<std::string> collectionClassTypes;
    std::vector<int> collectionClassLevels;
};

}  // namespace QDT

#endif

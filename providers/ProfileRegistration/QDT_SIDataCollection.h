// The configuration data collection of one maker profile, built from its row
// of the data-collection table: "QKZ:P<id>", with the classes of the profile
// that have instances on this server. The lists are empty until the
// provider's implementation check hands its results over, once.
#ifndef QDT_PROFILEREGISTRATION_QDT_SIDATACOLLECTION_H
#define QDT_PROFILEREGISTRATION_QDT_SIDATACOLLECTION_H

#include <mutex>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PRPDCRec.h"

namespace QDT {

// Classes found implemented: element k of the three lists is about one class.
struct ImplementedClasses {
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<int> levels;

    void add(const std::string& name, const std::string& type, int level)
    {
        names.push_back(name);
        types.push_back(type);
        levels.push_back(level);
    }
};

class QDT_SIDataCollection : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_SIDataCollection";

    QDT_SIDataCollection(Logger& logger, const std::string& nameSpace, const PRPDCRec& record);
    ~QDT_SIDataCollection() override;

    // The single key "InstanceID" = "QKZ:P<id>", on the local host.
    CmpiCpp::CmpiObjectPath getPath() override;
    // "CollectionClassNames", "...NameTypes" and "...Levels" are always present, empty before the check.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The candidate classes of the profile (names, types, levels and their
    // namespace); they never change, so they are read without a lock.
    const PRPDCRec& candidates() const { return _record; }
    // Replaces the implemented lists, under the lock that getInstance reads them with.
    void setImplementedClasses(const ImplementedClasses& implemented);
    ImplementedClasses implementedClasses() const;

private:
    // The record's collection lists are guarded by _mutex; the rest is fixed.
    PRPDCRec _record;
    std::string _nameSpace;
    Logger _logger;
    mutable std::mutex _mutex;
};

}  // namespace QDT

#endif

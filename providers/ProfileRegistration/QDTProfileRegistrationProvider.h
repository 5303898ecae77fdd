// The profile-registration provider: the area provider at the bottom of the
// "QDTProfileRegistration" chain. At construction it builds, from the
// framework's two fixed tables, every registered profile with the profiles it
// references and extends, the Base Server conformance in both namespaces and
// one data collection per maker profile; requests only read that set.
//
// Its first "PerformWork" runs the implementation check: for each candidate
// class of each data collection it asks the CIMOM whether the class has
// instances, and hands each collection its list once the whole check has run.
// Later calls do nothing.
//
// Threads: requests are serialised only by the collection's own lock; the
// check walks the collection by index (instances are added only during
// construction) and holds no lock across its enumeration up-calls, which the
// CIMOM may route back into this provider.
#ifndef QDT_PROFILEREGISTRATION_QDTPROFILEREGISTRATIONPROVIDER_H
#define QDT_PROFILEREGISTRATION_QDTPROFILEREGISTRATIONPROVIDER_H

#include <atomic>
#include <map>
#include <memory>

#include "ClassInstanceProbe.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "Logger.h"
#include "ProfileDB.h"
#include "QDT_RegisteredProfile.h"
#include "QDT_SIDataCollection.h"

namespace QDT {

class QDTProfileRegistrationProvider : public CollectionAnsweredProvider,
                                       public CmpiCpp::CmpiMethodProvider {
public:
    // Logs under the creator's source ("QDTProfileRegistration"), unchanged.
    QDTProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    // The check asks the given probe instead of the CIMOM.
    QDTProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                   std::unique_ptr<ClassInstanceProbe> probe);
    ~QDTProfileRegistrationProvider() override;
    QDTProfileRegistrationProvider(const QDTProfileRegistrationProvider&) = delete;
    QDTProfileRegistrationProvider& operator=(const QDTProfileRegistrationProvider&) = delete;

    // May be unloaded: everything is rebuilt from the tables, the check run again.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // "PerformWork" runs the check and delivers the uint32 0; any other method
    // fails with CMPI status 17. The path and arguments are not looked at:
    // the autostart decorator lets "PerformWork" through only on the worker
    // registration's path.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    void _cmpiManagedInstanceFactory();
    void _addRegisteredProfiles();
    void _addBaseServerConformance(const ProfileDB& profiles);
    void _addDataCollections();
    // Takes ownership; the collection holds the instance from now on.
    template <class Instance>
    Instance* _add(std::unique_ptr<Instance> instance);
    // Non-owning; null when the table holds no profile with this id.
    QDT_RegisteredProfile* _findRegisteredProfile(int id) const;

    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    // The classes of one data collection that have instances, by the pairing rule.
    ImplementedClasses _implementedClassesOf(const CmpiCpp::CmpiContext& ctx, const QDT_SIDataCollection& collection);
    bool _isImplemented(const CmpiCpp::CmpiContext& ctx, const std::string& nameSpace, const std::string& className);

    Logger _logger;
    // Set once the first check has handed its results over; never cleared.
    std::atomic<bool> _implementationChecked{false};
    CmpiManagedInstanceCollection _collection;
    std::unique_ptr<ClassInstanceProbe> _probe;
    // Filled while the instances are built, read-only afterwards.
    std::map<int, QDT_RegisteredProfile*> _profilesById;
};

}  // namespace QDT

#endif

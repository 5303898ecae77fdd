#include "QDTProfileRegistrationProvider.h"

#include <algorithm>
#include <cxxabi.h>
#include <new>

#include "ProfileAssociations.h"
#include "ProfileDC.h"
#include "ProfileRegistrationConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// DMTF, the organisation of the "Base Server" profile the server conforms to.
constexpr int DMTF = 2;

// A candidate class whose name holds this is the maker's schema class; the
// entry after it is this system's class that stands for it.
const char* const MakerSchemaMark = "QK";

const char* const FactoryFailed = "_cmpiManagedInstanceFactory failed to create objects!";

bool isMakerSchemaClass(const std::string& className)
{
    return className.find(MakerSchemaMark) != std::string::npos;
}

}  // namespace

QDTProfileRegistrationProvider::QDTProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTProfileRegistrationProvider(broker, logger, std::make_unique<BrokerInstanceProbe>(logger))
{
}

QDTProfileRegistrationProvider::QDTProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                               std::unique_ptr<ClassInstanceProbe> probe)
    : CmpiCpp::CmpiProvider(broker), _logger(logger), _collection(logger), _probe(std::move(probe))
{
    QDTUtil::setBroker(broker);
    _logger.info("cxtor()");
    _cmpiManagedInstanceFactory();
}

QDTProfileRegistrationProvider::~QDTProfileRegistrationProvider()
{
    _logger.info("dxtor()");
}

// ---- the instance set ----

template <class Instance>
Instance* QDTProfileRegistrationProvider::_add(std::unique_ptr<Instance> instance)
{
    Instance* added = instance.release();
    _collection.createInstance(added);
    return added;
}

void QDTProfileRegistrationProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    try {
        _addRegisteredProfiles();
        _addDataCollections();
    } catch (const std::bad_alloc&) {
        _logger.error("%s", FactoryFailed);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, FactoryFailed);
    }
}

// Every profile first, then each record's references and extensions in record
// and list order: a record may name a profile listed after it.
void QDTProfileRegistrationProvider::_addRegisteredProfiles()
{
    ProfileDB profiles(_logger);
    if (profiles.initialize() != 0) {
        _logger.error("Unable to initialize profile data base");
        return;
    }
    std::vector<PRPDBRec> records;
    for (unsigned int i = 0; i < profiles.getNumRecords(); ++i) {
        PRPDBRec record;
        if (profiles.getRecord(i, record) != 0) {
            _logger.error("error reading profile db record %ld", static_cast<long>(i));
            continue;
        }
        _logger.info("loading profile record %d", record.id);
        QDT_RegisteredProfile* profile =
            _add(std::make_unique<QDT_RegisteredProfile>(_logger, PRPNameSpace, record));
        _profilesById.emplace(record.id, profile);  // the first row of an id wins
        records.push_back(std::move(record));
    }

    for (const PRPDBRec& record : records) {
        QDT_RegisteredProfile* current = _findRegisteredProfile(record.id);
        // Adds one association per id found; an id the table lacks gets a line.
        const auto associate = [&](const std::vector<int>& ids, auto make) {
            for (int id : ids) {
                if (QDT_RegisteredProfile* found = _findRegisteredProfile(id))
                    _add(make(found));
                else
                    _logger.error("Unable to find Registered Profile for: %d", id);
            }
        };
        associate(record.referencedProfiles, [&](QDT_RegisteredProfile* found) {
            return std::make_unique<QDT_ReferencedProfile>(_logger, PRPNameSpace, found, current);
        });
        associate(record.extendedProfiles, [&](QDT_RegisteredProfile* found) {
            return std::make_unique<QDT_ExtendsProfile>(_logger, PRPNameSpace, found, current);
        });
    }

    _addBaseServerConformance(profiles);
}

// The server conforms to the DMTF "Base Server" profile, whatever its version;
// the association is served in both namespaces.
void QDTProfileRegistrationProvider::_addBaseServerConformance(const ProfileDB& profiles)
{
    const CmpiCpp::CmpiObjectPath profilePath =
        profiles.getECTPpath(DMTF, EmptyString, QDTUtil::getScopedConformingProfileName(), EmptyString);
    const CmpiCpp::CmpiObjectPath systemPath = profiles.getScopedPathToComputerSystem();
    if (profilePath.empty() || systemPath.empty())
        return;
    // The profile end is the very instance of that path, so it follows a host rename.
    QDT_RegisteredProfile* baseServer = nullptr;
    for (const auto& [id, profile] : _profilesById) {
        if (profile->getPath() == profilePath) {
            baseServer = profile;
            break;
        }
    }
    if (!baseServer)
        return;
    for (const char* nameSpace : {PRPNameSpace, ProviderNameSpace})
        _add(std::make_unique<QDT_PRPBaseServerECTP>(_logger, nameSpace, baseServer,
                                                    &QDTUtil::getComputerSystemPath));
}

void QDTProfileRegistrationProvider::_addDataCollections()
{
    _logger.info("loading profileDC record");
    ProfileDC collections(_logger);
    if (collections.initialize() != 0) {
        _logger.error("Unable to initialize profile data collection");
        return;
    }
    for (unsigned int i = 0; i < collections.getNumRecords(); ++i) {
        PRPDCRec record;
        if (collections.getRecord(i, record) != 0)
            continue;
        _logger.info("loading profileDC record %d", record.id);
        _add(std::make_unique<QDT_SIDataCollection>(_logger, ProviderNameSpace, record));
        _logger.info("finish loading profileDC record %d", record.id);
    }
}

QDT_RegisteredProfile* QDTProfileRegistrationProvider::_findRegisteredProfile(int id) const
{
    const auto found = _profilesById.find(id);
    return found == _profilesById.end() ? nullptr : found->second;
}

// ---- provider base ----

int QDTProfileRegistrationProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return OkToUnload;
}

void QDTProfileRegistrationProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

// ---- method ----

void QDTProfileRegistrationProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                                  const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                                  CmpiCpp::CmpiMethodResult& result)
{
    _logger.info("::_invokeMethod");
    if (!(method == CmpiCpp::CmpiName(PerformWorkMethodName)))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    result.deliver(static_cast<uint32_t>(_backgroundWorker(ctx)));
}

// ---- the implementation check ----

// Results are gathered apart and handed over only when every collection was
// checked, so a run that fails half-way changes nothing and the next run
// starts afresh. No lock is held across the up-calls.
int QDTProfileRegistrationProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    if (_implementationChecked.load())
        return 0;
    std::vector<std::pair<QDT_SIDataCollection*, ImplementedClasses>> results;
    // Instances are added only during construction, so the walk by index is stable.
    for (unsigned int index = 0; index < _collection.size(); ++index) {
        auto* collection = dynamic_cast<QDT_SIDataCollection*>(_collection.getManagedInstance(index));
        if (collection)
            results.emplace_back(collection, _implementedClassesOf(ctx, *collection));
    }
    for (auto& [collection, implemented] : results)
        collection->setImplementedClasses(implemented);
    _implementationChecked.store(true);
    return 0;
}

// For a maker-schema class followed by the class standing for it, one
// enumeration of the first decides when it has instances: the second is
// recorded without its own. Otherwise the second is asked on the next turn.
ImplementedClasses QDTProfileRegistrationProvider::_implementedClassesOf(const CmpiCpp::CmpiContext& ctx,
                                                                         const QDT_SIDataCollection& collection)
{
    const PRPDCRec& record = collection.candidates();
    _logger.info("Implement Profile %d", record.id);
    // The three lists are read with one index; a shorter type or level list ends the walk.
    const size_t n = std::min({record.classNames.size(), record.classTypes.size(), record.classLevels.size()});
    ImplementedClasses implemented;
    for (size_t j = 0; j < n; ++j) {
        _logger.info("i:%zu begin to get instance of %s", j, record.classNames[j].c_str());
        if (!_isImplemented(ctx, record.nameSpace, record.classNames[j]))
            continue;
        const auto successful = [&] {
            _logger.info("i:%zu   classnamesize:%zu   get instance of %s class (%s %d) successful.", j, n,
                         record.classNames[j].c_str(), record.classTypes[j].c_str(), record.classLevels[j]);
        };
        successful();
        if (isMakerSchemaClass(record.classNames[j]) && ++j == n)
            break;  // no class stands for it: nothing to record
        implemented.add(record.classNames[j], record.classTypes[j], record.classLevels[j]);
        successful();
    }
    return implemented;
}

bool QDTProfileRegistrationProvider::_isImplemented(const CmpiCpp::CmpiContext& ctx, const std::string& nameSpace,
                                                    const std::string& className)
{
    // A failure to make the path is not the class's answer: it ends the run.
    const CmpiCpp::CmpiObjectPath path = _probe->classPath(nameSpace, className);
    try {
        return _probe->hasInstances(ctx, path);
    } catch (const CmpiCpp::CmpiStatus& status) {
        const std::string text = status.str();
        _logger.error("exception: %d:%s", static_cast<int>(status.getRC()), text.c_str());
        // A provider that failed or timed out still serves the class.
        return status.getRC() == CMPI_RC_ERR_FAILED || text.find("Timeout") != std::string::npos;
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        _logger.error("failed to get instance of %s", className.c_str());
        return false;
    }
}

}  // namespace QDT

/*
 * Builds the enclosure's instances from the blade adapter and serves them from one collection. The
 * constructor builds once; "PerformWork" runs the worker, which posts the collection's status and
 * rebuilds from nothing while no enclosure instance is held. A build creates the enclosure system,
 * firmware and collection first, then the associations between them, then one location per
 * distinct bay. Build failures are logged at error level once and at info level while they repeat.
 */
#include "QDTCarrelonLiteProvider.h"

#include <set>

#include "BladeMRA.h"
#include "CarrelonAssociations.h"
#include "CarrelonConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_BladeCSLocation.h"
#include "QDT_BladeEnclosureCS.h"
#include "QDT_BladeEnclosureCollection.h"
#include "QDT_BladeEnclosureFW.h"

namespace QDT {

QDTCarrelonLiteProvider::QDTCarrelonLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), _logger(logger), _collection(_logger)
{
    _logger.info("cxtor()");
    // The broker must be stored before the build, since every instance's path and instance are
    // made on it.
    QDTUtil::setBroker(broker);
    _cmpiManagedInstanceFactory();
}

QDTCarrelonLiteProvider::~QDTCarrelonLiteProvider()
{
    _logger.info("dxtor()");
}

// ---- the instance set ----

CmpiManagedInstance* QDTCarrelonLiteProvider::_add(std::unique_ptr<CmpiManagedInstance> instance)
{
    // From here the collection owns the instance; the pointer returned only names it as an
    // association end.
    CmpiManagedInstance* added = instance.release();
    _collection.createInstance(added);
    return added;
}

void QDTCarrelonLiteProvider::_buildFailed(const char* message)
{
    // Compares text, so the same message from a later pass counts as a repeat.
    if (_lastBuildFailure == message) {
        _logger.info("%s", message);
        return;
    }
    _lastBuildFailure = message;
    _logger.error("%s", message);
}

void QDTCarrelonLiteProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    const std::unique_ptr<BladeMRA> adapter(BladeMRAFactory(_logger));
    BladeMRADataObject enclosure(_logger);
    BladeDataObject bay(_logger);
    if (!adapter) {
        _buildFailed("failed to create Enclosure MRA from factory!");
        return;
    }
    if (adapter->getEnclosureData(&enclosure) != BladeMRA::Ok) {
        _buildFailed("failed to get data!");
        return;
    }
    // Not being a blade is not a failure: it is logged at info and leaves the last failure as it
    // was.
    if (!enclosure.isBlade()) {
        _logger.info("enclosure data says this server is not a blade: nothing to serve");
        return;
    }
    // Clearing lets a later failure be logged at error level again.
    _lastBuildFailure.clear();

    try {
        const std::string ns = Carrelon::NameSpace;
        // The computer system end is a function, read whenever the end is asked for, not a stored
        // path.
        const AssociationEnd server = QDTUtil::getComputerSystemPath;
        CmpiManagedInstance* const system = _add(std::make_unique<QDT_BladeEnclosureCS>(_logger, ns, enclosure));
        CmpiManagedInstance* const firmware = _add(std::make_unique<QDT_BladeEnclosureFW>(_logger, ns, enclosure));
        CmpiManagedInstance* const collection =
            _add(std::make_unique<QDT_BladeEnclosureCollection>(_logger, ns, enclosure));
        _add(std::make_unique<QDT_BladeEnclosureGroupHostedCollection>(server, collection));
        _add(std::make_unique<QDT_MemberOfBladeEnclosureCollection>(collection, system));
        _add(std::make_unique<QDT_BladeEnclosureElementFWIdentity>(firmware, system));
        _add(std::make_unique<QDT_BladeEnclosureInstalledFWIdentity>(system, firmware));

        // A failed first bay read keeps the enclosure, firmware, collection and their four
        // associations already added.
        int result = adapter->getFirstData(&bay);
        if (result != BladeMRA::Ok) {
            _logger.error("failed to get data!");
            return;
        }
        // A blade in two bays is contained once; a bay named twice is served once.
        std::set<std::string> bays;
        // The adapter ends a normal walk with NoData; any other non-Ok result stops it too and is
        // logged below.
        for (; result == BladeMRA::Ok; result = adapter->getNextData(&bay)) {
            std::string bayText;
            bay.getBladeBay(bayText);
            // Bays "3", "4", "3" give two locations and two location associations.
            if (!bays.insert(bayText).second)
                continue;
            CmpiManagedInstance* const location = _add(std::make_unique<QDT_BladeCSLocation>(_logger, ns, bay));
            _add(std::make_unique<QDT_BladeCSElementLocation>(server, location));
            // Only the first distinct bay adds the containment, so the enclosure contains the
            // server once.
            if (bays.size() == 1)
                _add(std::make_unique<QDT_CarrelonComponent>(system, server));
        }
        if (result != BladeMRA::NoData)
            _logger.error("failed to bladeMRA::getNextData()");
    } catch (...) {
        _logger.error("_cmpiManagedInstanceFactory failure!");
        // Instances added before the exception stay in the collection.
        throw;
    }
}

// ---- periodic work ----

int QDTCarrelonLiteProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    unsigned enclosures = 0;
    for (unsigned index = 0; index < _collection.size(); ++index) {
        CmpiManagedInstance* const each = _collection.getManagedInstance(index);
        // Only enclosure system instances are counted, to decide on a rebuild.
        if (dynamic_cast<QDT_BladeEnclosureCS*>(each)) {
            ++enclosures;
        } else if (dynamic_cast<QDT_BladeEnclosureCollection*>(each)) {
            CmpiCpp::CmpiInstance instance = each->getInstance();
            CmpiCpp::CmpiContext context(ctx);
            QDTUtil::postStatus(_logger, context, instance);
        }
    }
    // Outside an enclosure the collection stays empty, so every pass clears and tries again.
    if (enclosures == 0) {
        _logger.info("QDT_BladeEnclosureCS instances = 0, perform MRA reload.");
        _collection.clear();
        _cmpiManagedInstanceFactory();
    }
    return 0;
}

// ---- provider base and methods ----

int QDTCarrelonLiteProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    // The provider never refuses to be unloaded.
    return 0;  // ok to unload
}

void QDTCarrelonLiteProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

void QDTCarrelonLiteProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                           CmpiCpp::CmpiMethodResult& result)
{
    // Only "PerformWork" is served; any other name fails with method-not-found and the name.
    if (!(method == CmpiCpp::CmpiName(PerformWorkMethodName)))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
    // The worker always returns 0, so the caller always receives 0.
    result.deliver(static_cast<uint32_t>(_backgroundWorker(ctx)));
}

}  // namespace QDT

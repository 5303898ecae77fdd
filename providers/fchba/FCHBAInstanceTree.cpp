// The provider's instance tree, built once when it starts: the HBA system;
// at the first card the status collection; per card its controller,
// package, product, location and identities; per new node WWN a logical
// port group; per port its FC port, statistics, SCSI endpoint and
// controller; and the associations that join them, each as soon as both its
// ends exist. The collection delivers them in this order.
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "FCHBAAssociations.h"
#include "FCHBAConstants.h"
#include "FcHbaMRA.h"
#include "QDTFCHBAProvider.h"
#include "QDTUtil.h"
#include "QDT_FCHBAComputerSystem.h"
#include "QDT_FCHBAFCPort.h"
#include "QDT_FCHBAFCPortStatistics.h"
#include "QDT_FCHBAFirmwareIdentityBIOS.h"
#include "QDT_FCHBAFirmwareIdentityFW.h"
#include "QDT_FCHBAGroupSystemSpecificCollection.h"
#include "QDT_FCHBALocation.h"
#include "QDT_FCHBALogicalPortGroup.h"
#include "QDT_FCHBAPhysicalPackage.h"
#include "QDT_FCHBAPortController.h"
#include "QDT_FCHBAProduct.h"
#include "QDT_FCHBASCSIProtocolController.h"
#include "QDT_FCHBASCSIProtocolEndpoint.h"
#include "QDT_FCHBASoftwareIdentityDrv.h"

namespace QDT {

namespace {

// The server's QDT_ComputerSystem, which the base server serves.
const AssociationEnd Server = QDTUtil::getComputerSystemPath;

// Moves every adapter of the list into owned, each once, before anything
// else can fail; the walk then only borrows them.
void takeAdapters(const std::vector<FcHbaAdapter*>& adapters, std::vector<std::unique_ptr<FcHbaAdapter>>& owned)
{
    // Null entries are dropped and repeats are kept only once, so no adapter gets two unique_ptr
    // owners and is deleted twice.
    std::vector<FcHbaAdapter*> distinct;
    for (FcHbaAdapter* adapter : adapters)
        if (adapter && std::find(distinct.begin(), distinct.end(), adapter) == distinct.end())
            distinct.push_back(adapter);
    try {
        // Reserving first means the emplace_back calls below cannot reallocate or throw. Either
        // every adapter ends up owned, or, if reserve throws, each one is deleted here and the
        // error is passed on.
        owned.reserve(owned.size() + distinct.size());
    } catch (...) {
        for (FcHbaAdapter* adapter : distinct)
            delete adapter;
        throw;
    }
    for (FcHbaAdapter* adapter : distinct)
        owned.emplace_back(adapter);
}

void readAdaptersThroughTheLibrary(Logger& logger, std::vector<std::vector<FcHbaAdapter*>>& groups,
                                   std::vector<FcHbaAdapter*>& adapters, bool& grouped)
{
    // The library object lives only for this call; the adapter objects it fills in must outlive
    // it, since takeAdapters takes them over.
    FcHbaMRA library(logger);
    library.getRealAdaptersArray(groups, adapters, grouped);
}

// Null selects readAdaptersThroughTheLibrary; being atomic, the reader can be swapped by a test on
// another thread.
std::atomic<QDTFCHBAProvider::AdapterReader> adapterReader{nullptr};

}  // namespace

QDTFCHBAProvider::AdapterReader QDTFCHBAProvider::setAdapterReaderForTests(AdapterReader reader)
{
    // Returns the reader it replaces, so a test can put it back afterward.
    return adapterReader.exchange(reader);
}

void QDTFCHBAProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string nameSpace = FCHBA::NameSpace;
    // The system is made before any adapter is read, since every card and port element below is
    // joined to it; _system keeps it for the provider.
    auto* const system = _system = _add(std::make_unique<QDT_FCHBAComputerSystem>(_logger, nameSpace));

    std::vector<std::vector<FcHbaAdapter*>> groups;
    std::vector<FcHbaAdapter*> adapters;
    bool grouped = false;
    // Loaded once, so the whole build uses one reader even if a test swaps it midway.
    const AdapterReader reader = adapterReader.load();
    (reader ? reader : &readAdaptersThroughTheLibrary)(_logger, groups, adapters, grouped);
    // The adapters are owned before the cards are walked, so an exception while building still
    // frees them; cards and groups only borrow these pointers.
    takeAdapters(adapters, _adapters);

    // A card: its adapters, the first being the card adapter. Ungrouped, each
    // adapter is a card of its own.
    std::vector<std::vector<FcHbaAdapter*>> cards;
    if (grouped) {
        // Grouped reads take the library's card groups as they are; ungrouped reads wrap each
        // adapter alone, a null one included, which the loop then skips.
        cards = groups;
    } else {
        for (FcHbaAdapter* adapter : adapters)
            cards.push_back({adapter});
    }

    QDT_FCHBAGroupSystemSpecificCollection* collection = nullptr;
    int cardNumber = 1;
    // A single space starts both comparisons, so the first card's serial and node WWN count as new
    // unless they are themselves a single space.
    std::string previousSerial = " ";
    std::string previousNodeWWN = " ";
    QDT_FCHBALogicalPortGroup* logicalPortGroup = nullptr;
    std::vector<QDT_FCHBAFCPort*> ports;

    for (const std::vector<FcHbaAdapter*>& card : cards) {
        // An empty card, or one whose first adapter is null, is skipped without using up a card
        // number.
        FcHbaAdapter* const cardAdapter = card.empty() ? nullptr : card.front();
        if (!cardAdapter)
            continue;
        // The collection and its two server associations are made only at the first usable card;
        // with no usable card no collection exists and setPorts is never called.
        if (!collection) {
            collection = _statusCollection =
                _add(std::make_unique<QDT_FCHBAGroupSystemSpecificCollection>(_logger, nameSpace));
            _add(std::make_unique<QDT_FCHBAGroupHostedCollection>(Server, collection));
            _add(std::make_unique<QDT_FCHBAConcreteIdentity>(Server, system));
        }

        const std::string serial = cardAdapter->getSerialNumber();
        // Cards are numbered within a serial number. Consecutive serials A, A, B give cards 1, 2,
        // 1: ++cardNumber at the loop end counts up, and a new serial resets the count to 1.
        if (serial != previousSerial)
            cardNumber = 1;
        previousSerial = serial;

        // Card instances come before identities, because the identities are joined to the
        // controller this returns.
        QDT_FCHBAPortController* const portController = _createCardInstances(cardAdapter, cardNumber, system);
        _createCardIdentities(cardAdapter, portController, cardNumber, system);

        const std::string nodeWWN = cardAdapter->nodeWWNtoString();
        // Only a change from the previous card's node WWN makes a new group, so consecutive cards
        // sharing a WWN share one group. The same WWN coming back after a different one gets a
        // second group.
        if (nodeWWN != previousNodeWWN) {
            previousNodeWWN = nodeWWN;
            logicalPortGroup = _createLogicalPortGroup(cardAdapter, system);
        }

        // Built once per card, so each port below hangs off the same card number, controller,
        // group and collection.
        const PortParents parents{cardNumber, system, portController, logicalPortGroup, collection};
        // Grouped, portIndex is 0 and a null adapter is skipped but keeps its place, so a card {a,
        // null, c} gives ports numbered 0 and 2.
        if (grouped) {
            // One port per adapter of the card, numbered by its place there.
            for (size_t position = 0; position < card.size(); ++position)
                if (card[position])
                    ports.push_back(_createPortInstances(card[position], cardAdapter, &grouped, 0,
                                                         static_cast<int>(position), parents));
        } else {
            // One port per port the adapter listed, made under the port number
            // it is looked up by: a port left out of this read takes no other's place.
            const FcHbaAdapterData data = cardAdapter->getData();
            // Ungrouped, the listed number goes in as portIndex, portNumber is 0 and no card
            // adapter is passed; the ports come from this one getData snapshot.
            for (const FcHbaPort& listed : data.ports)
                ports.push_back(
                    _createPortInstances(cardAdapter, nullptr, &grouped, listed.getPortNumber(), 0, parents));
        }
        // Reached only for cards that were built, so a skipped card leaves the numbering
        // unchanged.
        ++cardNumber;
    }

    if (collection) {
        // Every port of every card goes to both the collection and the system, after all of them
        // are built.
        collection->setPorts(ports);
        system->setPorts(ports);
    }
}

// Makes the card's controller and physical elements, adding each association right after its
// second end exists: the controller with the system, the package with the controller and the
// system, the product with the package, and the location with the package. Returns the controller
// for the identities and ports to join.
QDT_FCHBAPortController* QDTFCHBAProvider::_createCardInstances(FcHbaAdapter* cardAdapter, int cardNumber,
                                                                QDT_FCHBAComputerSystem* system)
{
    const std::string nameSpace = FCHBA::NameSpace;
    auto* const portController =
        _add(std::make_unique<QDT_FCHBAPortController>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAComputerSystemPortController>(system, portController));
    auto* const package = _add(std::make_unique<QDT_FCHBAPhysicalPackage>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAPhysicalPackagePortController>(portController, package));
    _add(std::make_unique<QDT_FCHBASystemPackaging>(system, package));
    auto* const product = _add(std::make_unique<QDT_FCHBAProduct>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAProductPhysicalComponent>(package, product));
    auto* const location = _add(std::make_unique<QDT_FCHBALocation>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAPhysicalElementLocation>(package, location));
    return portController;
}

void QDTFCHBAProvider::_createCardIdentities(FcHbaAdapter* cardAdapter, QDT_FCHBAPortController* portController,
                                             int cardNumber, QDT_FCHBAComputerSystem* system)
{
    const std::string nameSpace = FCHBA::NameSpace;
    // The driver is tied to both the controller and the system; the firmware and option-ROM
    // identities are tied only to the controller.
    auto* const driver =
        _add(std::make_unique<QDT_FCHBASoftwareIdentityDrv>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBASoftwareIdentityDrvPortController>(portController, driver));
    _add(std::make_unique<QDT_FCHBAComputerSystemSoftwareIdentityDrv>(driver, system));
    auto* const firmware =
        _add(std::make_unique<QDT_FCHBAFirmwareIdentityFW>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAPortControllerFirmwareIdentityFW>(portController, firmware));
    auto* const optionRom =
        _add(std::make_unique<QDT_FCHBAFirmwareIdentityBIOS>(_logger, nameSpace, cardNumber, cardAdapter));
    _add(std::make_unique<QDT_FCHBAPortControllerFirmwareIdentityBIOS>(portController, optionRom));
}

QDT_FCHBALogicalPortGroup* QDTFCHBAProvider::_createLogicalPortGroup(FcHbaAdapter* cardAdapter,
                                                                     QDT_FCHBAComputerSystem* system)
{
    // The group is built from the card adapter that first showed this node WWN and is joined only
    // to the system; ports join it later through PortParents.
    auto* const group = _add(std::make_unique<QDT_FCHBALogicalPortGroup>(_logger, FCHBA::NameSpace, cardAdapter));
    _add(std::make_unique<QDT_FCHBAComputerSystemLogicalPortGroup>(system, group));
    return group;
}

QDT_FCHBAFCPort* QDTFCHBAProvider::_createPortInstances(FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter,
                                                        bool* groupedByCard, int portIndex, int portNumber,
                                                        PortParents parents)
{
    const std::string nameSpace = FCHBA::NameSpace;
    // The port, statistics and endpoint get the port's adapter plus the card adapter and grouped
    // flag; the SCSI controller gets only the adapter and the port index.
    auto* const port = _add(std::make_unique<QDT_FCHBAFCPort>(_logger, nameSpace, adapter, cardAdapter, groupedByCard,
                                                              parents.cardNumber, portIndex, portNumber));
    _add(std::make_unique<QDT_FCHBAPortControllerFCPort>(parents.portController, port));
    _add(std::make_unique<QDT_FCHBAComputerSystemFCPort>(parents.system, port));
    auto* const statistics = _add(
        std::make_unique<QDT_FCHBAFCPortStatistics>(_logger, nameSpace, adapter, cardAdapter, groupedByCard, portIndex));
    _add(std::make_unique<QDT_FCHBAFCPortFCPortStatistics>(port, statistics));
    _add(std::make_unique<QDT_FCHBAFCPortLogicalPortGroup>(parents.logicalPortGroup, port));
    _add(std::make_unique<QDT_FCHBAFCPortGroupSystemSpecific>(parents.collection, port));
    auto* const controller =
        _add(std::make_unique<QDT_FCHBASCSIProtocolController>(_logger, nameSpace, &portIndex, adapter));
    _add(std::make_unique<QDT_FCHBAComputerSystemSCSIProtocolController>(parents.system, controller));
    auto* const endpoint = _add(std::make_unique<QDT_FCHBASCSIProtocolEndpoint>(_logger, nameSpace, adapter,
                                                                                 cardAdapter, groupedByCard, portIndex));
    // The SCSI controller and endpoint are linked to the port only once all three exist; the
    // endpoint is also tied to the system as its access point.
    _add(std::make_unique<QDT_FCHBASCSIProtocolControllerFCPort>(controller, port));
    _add(std::make_unique<QDT_FCHBAFCPortSCSIProtocolEndpoint>(endpoint, port));
    _add(std::make_unique<QDT_FCHBASystemServiceAccessPoint>(parents.system, endpoint));
    // Returned so the caller can hand every port to the collection and the system.
    return port;
}

}  // namespace QDT

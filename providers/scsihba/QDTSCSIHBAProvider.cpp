/*
 * Builds the whole instance tree once, from the constructor. The adapter scans the controllers,
 * and the poll returns the head of its record list; each record, in list order, then gets its
 * elements and the associations between them. Every element is made with the controller's index,
 * its record and the shared records object, so later requests read the live record under the
 * records lock instead of a copy taken here. Each instance goes to the collection, which owns it.
 * The provider keeps only non-owning pointers to the group and to each HBA system.
 */
#include "QDTSCSIHBAProvider.h"

#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_SCSIDAPort.h"
#include "QDT_SCSIDASCSIProtocolEndpoint.h"
#include "QDT_SCSIHBAComputerSystem.h"
#include "QDT_SCSIHBAFirmwareIdentity.h"
#include "QDT_SCSIHBAGroupCollection.h"
#include "QDT_SCSIHBALocation.h"
#include "QDT_SCSIHBAPhysicalPackage.h"
#include "QDT_SCSIHBAPortController.h"
#include "QDT_SCSIHBAProduct.h"
#include "QDT_SCSIHBASCSIProtocolController.h"
#include "QDT_SCSIHBASCSIProtocolEndpoint.h"
#include "QDT_SCSISoftwareIdentityDriver.h"
#include "SCSIHBAAssociations.h"
#include "SCSIHBAConstants.h"

namespace QDT {

QDTSCSIHBAProvider::QDTSCSIHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), AreaProvider(broker, logger, "cxtor() loading provider"), _collection(logger)
{
    // The location sessions are built before any instance. They are declared before the records
    // and the collection, so they are also destroyed after both.
    _physlocSessions.emplace();
    // The factory runs through the base's _buildInstances rather than being called directly.
    _buildInstances([this] { _cmpiManagedInstanceFactory(); });
}

QDTSCSIHBAProvider::~QDTSCSIHBAProvider()
{
    // Only logs. After this body the collection and its instances are destroyed first, then the
    // records lock, then the location sessions.
    _logger.info("dxtor() unloading provider");
}

// ---- the instance tree ----

void QDTSCSIHBAProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    // A count of zero or below leaves the collection empty: no group, no controller, no
    // association.
    _controllerCount = CreateScsiHBAList();
    if (_controllerCount < 1) {
        _logger.info("no parallel-SCSI controller of the Fusion-MPT driver found: serving no HBA");
        return;
    }
    // The list belongs to the adapter. The provider only keeps its head.
    _controllerList = do_controller_poll(1);
    if (!_controllerList) {
        _logger.error("the SCSI adapter built no controller record: serving no HBA");
        return;
    }
    // This must come before any element is built, so that each view finds its repeated serials and
    // slots by walking from this head.
    _records.setList(_controllerList);

    // The group takes index 0 and the head record. It reads the whole list from there, not one
    // controller.
    _groupCollection = _add(
        std::make_unique<QDT_SCSIHBAGroupCollection>(_logger, SCSIHBA::NameSpace, 0, _controllerList, _records));
    // Indexes start at 0 and follow the list, so they match ControllerView::index and the ":"
    // suffixes of repeated serials and slots.
    int index = 0;
    for (scsi_ctlr_info_t* record = _controllerList; record; record = record->next)
        _addController(index++, record, _groupCollection);
}

template <class Element>
CmpiManagedInstance* QDTSCSIHBAProvider::_addElement(int index, scsi_ctlr_info_t* record)
{
    // Every element of one record shares the same namespace, index, record and records object.
    // Only the class differs.
    return _add(std::make_unique<Element>(_logger, SCSIHBA::NameSpace, index, record, _records));
}

void QDTSCSIHBAProvider::_addController(int index, scsi_ctlr_info_t* record, CmpiManagedInstance* group)
{
    CmpiManagedInstance* const system = _addElement<QDT_SCSIHBAComputerSystem>(index, record);
    // Pushed in list order, so position i of _hbaSystems is the system of the controller with
    // index i.
    _hbaSystems.push_back(system);
    CmpiManagedInstance* const package = _addElement<QDT_SCSIHBAPhysicalPackage>(index, record);
    CmpiManagedInstance* const portController = _addElement<QDT_SCSIHBAPortController>(index, record);
    CmpiManagedInstance* const port = _addElement<QDT_SCSIDAPort>(index, record);
    CmpiManagedInstance* const firmware = _addElement<QDT_SCSIHBAFirmwareIdentity>(index, record);
    // Its pointer is not kept because no association below uses it.
    _addElement<QDT_SCSIHBASCSIProtocolEndpoint>(index, record);  // an end of no association
    CmpiManagedInstance* const portEndpoint = _addElement<QDT_SCSIDASCSIProtocolEndpoint>(index, record);
    CmpiManagedInstance* const protocolController = _addElement<QDT_SCSIHBASCSIProtocolController>(index, record);
    CmpiManagedInstance* const location = _addElement<QDT_SCSIHBALocation>(index, record);
    CmpiManagedInstance* const product = _addElement<QDT_SCSIHBAProduct>(index, record);
    CmpiManagedInstance* const driver = _addElement<QDT_SCSISoftwareIdentityDriver>(index, record);

    // The host's computer system is given as a path function, not as an instance of this
    // collection.
    const AssociationEnd server = QDTUtil::getComputerSystemPath;
    _add(std::make_unique<QDT_SCSIElementSoftwareIdentityDriver>(system, driver));
    _add(std::make_unique<QDT_SCSIInstalledSoftwareIdentityDriver>(system, driver));
    _add(std::make_unique<QDT_SCSIHBAComputerSystemSCSIProtocolController>(system, protocolController));
    _add(std::make_unique<QDT_SCSIHBAComputerSystemPortController>(system, portController));
    _add(std::make_unique<QDT_SCSIHBAComputerSystemDAPort>(system, port));
    _add(std::make_unique<QDT_SCSIHBAComponentCS>(server, system));
    _add(std::make_unique<QDT_SCSIHBAProductPhysicalComponent>(package, product));
    _add(std::make_unique<QDT_SCSIHBAComputerSystemHBAFirmwareIdentity>(system, firmware));
    _add(std::make_unique<QDT_SCSIDAPortSCSIProtocolEndpoint>(portEndpoint, port));
    // The host-to-group association has the same two ends for every controller. It is added only
    // once, with the first one.
    if (index == 0)
        _add(std::make_unique<QDT_SCSIHBAGroupCollectionComputerSystem>(server, group));
    // Each HBA system, by contrast, joins the group once.
    _add(std::make_unique<QDT_SCSIHBAGroupCollectionHBAComputerSystem>(system, group));
    _add(std::make_unique<QDT_SCSIHBASystemPackaging>(system, package));
    _add(std::make_unique<QDT_SCSIHBAPhysicalPackagePortController>(portController, package));
    _add(std::make_unique<QDT_SCSIHBAPhysicalPackageLocation>(package, location));
    _add(std::make_unique<QDT_SCSISCSIProtocolEndpointSCSIProtocolController>(portEndpoint, protocolController));
    _add(std::make_unique<QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint>(system, portEndpoint));
}

CmpiManagedInstance* QDTSCSIHBAProvider::_add(std::unique_ptr<CmpiManagedInstance> instance)
{
    // The collection owns the instance from here on. The returned pointer is for wiring
    // associations only and must not be deleted.
    CmpiManagedInstance* const added = instance.release();
    _collection.createInstance(added);
    return added;
}

}  // namespace QDT

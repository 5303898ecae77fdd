#include "QDTPCIProvider.h"

#include <optional>
#include <vector>

#include "PCIAssociations.h"
#include "PCIConstants.h"
#include "PCISlotCode.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_PCICard.h"
#include "QDT_PCIDevice.h"
#include "QDT_PCIIndication.h"
#include "QDT_PCISlot.h"
#include "QDT_PCISlotLocation.h"

namespace QDT {

namespace {

// Byte 0's low nibble: the sub-kind; 5 is a slot.
constexpr unsigned char SlotSubKind = 5;
// Byte 4 of a slot's code on the Talvoren platform: the blade (chassis) it sits in.
constexpr int BladeByte = 4;

// Which bytes of two functions' codes must agree for them to sit on one card,
// and which bytes of a card's and a slot's codes for the card to be in the slot.
constexpr int TalvorenCardBytes[] = {7, 5, 4, 3, 2};
constexpr int OtherCardBytes[] = {7, 6, 5, 2};
constexpr int SlotCardBytes[] = {7, 6, 5, 4, 3, 2};

template <size_t N>
bool sameIn(const int (&bytes)[N], const physloc_t& a, const physloc_t& b)
{
    for (int i : bytes)
        if (a.byte[i] != b.byte[i])
            return false;
    return true;
}

bool inSlot(const physloc_t& code)
{
    return (code.byte[0] & 0x0F) == SlotSubKind && code.byte[PCI::SlotNumberByte] != PCI::NotSet;
}

const char* const HeartbeatDetail = "heartbeat baby";

}  // namespace

// The build of the whole instance set, with the card table it keeps while it runs.
class QDTPCIProvider::_InstanceBuild {
public:
    explicit _InstanceBuild(QDTPCIProvider& provider)
        : _provider(provider), _logger(provider._logger)
    {
    }

    void functions()
    {
        PCIDeviceMRADataObject* data = nullptr;
        if (!_provider._pciDevMRA || _provider._pciDevMRA->getFirstData(false, &data) != 0) {
            _logger.error("failed to _pciDevMRA::getFirstData()");
            return;
        }
        const AssociationEnd computerSystem = QDTUtil::getComputerSystemPath;
        for (int instanceNumber = 1;; ++instanceNumber) {
            CmpiManagedInstance* const function = _add(
                std::make_unique<QDT_PCIDevice>(_logger, PCI::NameSpace, instanceNumber, data));
            physloc_t code;
            if (data->getPhysLoc(code) == 0 && inSlot(code))
                _add(std::make_unique<QDT_RealizesPCIDevice>(_cardOf(code, data), function));
            _add(std::make_unique<QDT_SystemPCIDevice>(computerSystem, function));

            const int next = _provider._pciDevMRA->getNextData(false, &data);
            if (next != 0) {
                if (next != 2)
                    _logger.error("failed to _pciDevMRA::getNextData()");
                return;
            }
        }
    }

    void slots()
    {
        PCISlotMRADataObject* data = nullptr;
        if (!_provider._pciSlotMRA || _provider._pciSlotMRA->getFirstData(false, &data) != 0) {
            _logger.error("failed to _pciSlotMRA::getFirstData()");
            return;
        }
        unsigned int chassis = 1;  // the server's own chassis until a Talvoren slot names a blade
        for (int slotNumber = 1;; ++slotNumber) {
            CmpiManagedInstance* const slot =
                _add(std::make_unique<QDT_PCISlot>(_logger, PCI::NameSpace, slotNumber, data));
            physloc_t code;
            // A slot whose code cannot be read matches no card.
            const bool codeRead = PCI::readSlotCode(*data, code);
            for (const CardEntry& entry : _cards)
                if (codeRead && sameIn(SlotCardBytes, entry.code, code))
                    _add(std::make_unique<QDT_PCICardInSlot>(slot, entry.card));
            CmpiManagedInstance* const location =
                _add(std::make_unique<QDT_PCISlotLocation>(_logger, PCI::NameSpace, slotNumber, data));
            _add(std::make_unique<QDT_PCISlotElementLocation>(slot, location));
            if (_isTalvoren() && QDTUtil::existBladeNum(_logger, code.byte[BladeByte]))
                chassis = code.byte[BladeByte];
            _add(std::make_unique<QDT_SystemPCISlot>([chassis] { return QDTUtil::getChassisPath(chassis); }, slot));

            const int next = _provider._pciSlotMRA->getNextData(false, &data);
            if (next != 0) {
                if (next != 2)
                    _logger.error("failed to _pciSlotMRA::getNextData()");
                return;
            }
        }
    }

private:
    struct CardEntry {
        QDT_PCICard* card;
        physloc_t code;  // of the function that started the card
    };

    // The card a function in a slot sits on: the last one when the function's
    // code agrees with it, else a new one.
    QDT_PCICard* _cardOf(const physloc_t& code, PCIDeviceMRADataObject* data)
    {
        const bool sameCard = _isTalvoren() ? sameIn(TalvorenCardBytes, code, _lastCardCode)
                                        : sameIn(OtherCardBytes, code, _lastCardCode);
        if (!sameCard) {
            auto* const card = static_cast<QDT_PCICard*>(
                _add(std::make_unique<QDT_PCICard>(_logger, PCI::NameSpace, _nextCardNumber++, data)));
            _cards.push_back({card, code});
            _lastCardCode = code;
        }
        return _cards.back().card;
    }

    // Asked once, when first needed: each answer costs a fresh read of the computer-system adapter.
    bool _isTalvoren()
    {
        if (!_talvoren)
            _talvoren = QDTUtil::isTalvoren(_logger);
        return *_talvoren;
    }

    // Hands the instance to the collection, visible; gives it back, now owned there.
    CmpiManagedInstance* _add(std::unique_ptr<CmpiManagedInstance> instance)
    {
        CmpiManagedInstance* const added = instance.release();
        _provider._collection.createInstance(added);
        added->setVisible(true);
        return added;
    }

    QDTPCIProvider& _provider;
    Logger& _logger;
    std::optional<bool> _talvoren;
    std::vector<CardEntry> _cards;
    physloc_t _lastCardCode = BMC_physloc_NULL;
    int _nextCardNumber = 1;
};

QDTPCIProvider::QDTPCIProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                               const DeviceAdapterFactory& deviceAdapterFactory,
                               const SlotAdapterFactory& slotAdapterFactory)
    : CmpiCpp::CmpiProvider(broker), AreaProvider(broker, logger, "cxtor()"), _collection(logger)
{
    _physlocSessions.emplace();
    _pciDevMRA.reset(deviceAdapterFactory(_logger));
    _pciSlotMRA.reset(slotAdapterFactory(_logger));
    _cmpiManagedInstanceFactory();
}

QDTPCIProvider::~QDTPCIProvider()
{
    _logger.info("dxtor() unloading provider");
}

void QDTPCIProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    _InstanceBuild build(*this);
    build.functions();
    build.slots();
}

// ---- periodic work ----

int QDTPCIProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    if (_indicationsEnabled.load() && _heartbeatEnabled) {
        _logger.info("Creating PCIIndication object");
        QDT_PCIIndication sender(_logger, PCI::NameSpace);
        _logger.info("Done creating PCIIndication object");
        sender.sendIndication(QDT_PCIIndication::HeartbeatEvent, "", HeartbeatDetail, ctx);
    }
    return 0;
}

}  // namespace QDT

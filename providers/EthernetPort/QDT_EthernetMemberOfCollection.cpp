/*
 * Implements the association between a member and the Ethernet collection. addProperties reports
 * the member's Included flag. modifyInstance checks a client's new Included value, writes it to
 * the store when the store already holds the member's key, and then sets it on the member in
 * memory. IncludedFlag hides whether the member is a port or a team by holding one pointer per
 * class, each obtained by dynamic_cast.
 */
#include "QDT_EthernetMemberOfCollection.h"

#include <cstring>

#include "EthernetPortConstants.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetTeam.h"

namespace QDT {

namespace {

const char* const IncludedProperty = "Included";

// The member's Included flag, read and written alike for ports and teams.
class IncludedFlag {
public:
    // A cast yields null when the member is not of that class. get and set fall through to the
    // team pointer whenever the port pointer is null, so callers must check present() first.
    explicit IncludedFlag(CmpiManagedInstance* member)
        : _port(dynamic_cast<QDT_EthernetPort*>(member)), _team(dynamic_cast<QDT_EthernetTeam*>(member))
    {
    }
    bool present() const { return _port || _team; }
    bool get() const { return _port ? _port->included() : _team->included(); }
    void set(bool included) const
    {
        if (_port)
            _port->setIncluded(included);
        else
            _team->setIncluded(included);
    }

private:
    QDT_EthernetPort* _port;
    QDT_EthernetTeam* _team;
};

}  // namespace

QDT_EthernetMemberOfCollection::QDT_EthernetMemberOfCollection(Logger& logger, CmpiManagedInstance* member,
                                                               QDT_EthernetCollection* collection)
    : Association(member, collection), _logger(logger), _member(member), _collection(collection)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::MemberOfCollectionClassName);
    _logger.info("cxtor()");
}

QDT_EthernetMemberOfCollection::~QDT_EthernetMemberOfCollection()
{
    _logger.info("dxtor()");
}

void QDT_EthernetMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance)
{
    const IncludedFlag included(_member);
    // A member that is neither a port nor a team reports true.
    instance.addProperty(IncludedProperty, included.present() ? included.get() : true);
}

CmpiCpp::CmpiObjectPath QDT_EthernetMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& instance,
                                                                       const char** properties, DataStore* store,
                                                                       bool& changed)
{
    _logger.info("::modifyInstance() start");
    // changed is cleared before anything can throw, so a refused request reports no change.
    changed = false;
    if (properties) {
        _logger.info("property list is NOT NULL");
        // Only the first name counts: Included is the one writable property.
        if (!properties[0] || std::strcmp(properties[0], IncludedProperty) != 0)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    } else {
        _logger.info("property list is NULL");
    }
    // The class check comes before the value is read, so a member of another class gets an empty
    // path even when its Included is missing or malformed.
    const IncludedFlag included(_member);
    if (!included.present())
        return CmpiCpp::CmpiObjectPath();

    const CmpiCpp::CmpiData value = instance.getProperty(IncludedProperty);
    // A null value is no answer either: it must not read as false.
    if (value.getType() != CMPI_boolean || value.isNull()) {
        _logger.info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const bool wanted = static_cast<bool>(value);
    // If the value is already the same, nothing is stored and changed stays false, but the path is
    // still returned.
    if (wanted != included.get()) {
        // Without a store, the new value is set only in memory and is lost when the instances are
        // built again.
        if (!store) {
            _logger.warn("datastore not open, modify not persistent");
        } else {
            const std::string key = _member->getPath().str();
            // The flag changes only once it is kept: a client told "done" finds it after a restart.
            if (store->exists(key) && store->storeBool(key, wanted) != 0) {
                _logger.error("could not store %s for %s", IncludedProperty, key.c_str());
                throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, "the Included flag could not be stored");
            }
        }
        included.set(wanted);
        changed = true;
        _logger.info("Change in property _included detected...");
    }
    return getAssociatedPath(_member->getPath());
}

}  // namespace QDT

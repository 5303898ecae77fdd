// "QDT_EthernetMemberOfCollection": a member of the Ethernet collection (a
// team, or a port that belongs to no team) with its writable Included, which
// takes the member in or out of the collection's status roll-up. A port's
// choice is kept in the provider's store "QDTEthernetPort" under the text of
// its object path, where the instance build created the key; a team's lasts
// until the instances are built again.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETMEMBEROFCOLLECTION_H
#define QDT_ETHERNETPORT_QDT_ETHERNETMEMBEROFCOLLECTION_H

#include "CmpiManagedInstance.h"
#include "DataStore.h"
#include "EthernetAssociations.h"
#include "Logger.h"

namespace QDT {

class QDT_EthernetCollection;

class QDT_EthernetMemberOfCollection : public Association<Ethernet::MemberOfCollectionShape> {
public:
    // Both ends are borrowed from the provider's instances, which outlive the association.
    QDT_EthernetMemberOfCollection(Logger& logger, CmpiManagedInstance* member, QDT_EthernetCollection* collection);
    ~QDT_EthernetMemberOfCollection() override;

    // Applies the Included of a client's instance to a port or team member;
    // changed tells whether it changed. A property list (null: every
    // property) must name "Included" first, and an empty one is refused:
    // CMPI status 4, as for an Included that is not a boolean. The new value
    // is written where the store holds the member's key; a write that fails
    // gives CMPI status 100 with Included unchanged. Returns the collection's
    // path, or an empty path for a member of another class (nothing changes).
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties,
                                           DataStore* store, bool& changed);

    CmpiManagedInstance* member() const { return _member; }
    QDT_EthernetCollection* collection() const { return _collection; }

protected:
    // Included: the port's or team's flag as it is now; true for any other member.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    Logger _logger;
    CmpiManagedInstance* _member;
    QDT_EthernetCollection* _collection;
};

}  // namespace QDT

#endif

// A management processor's membership of the processor collection, with the
// writable "Included" that puts the processor in or out of the collection's
// status roll-up. A client's change is kept in the processor and in the
// provider's store, so it survives restarts.
#ifndef QDT_MPLITE_QDT_MPMEMBEROFCOLLECTION_H
#define QDT_MPLITE_QDT_MPMEMBEROFCOLLECTION_H

#include "DataStore.h"
#include "Logger.h"
#include "QDT_MPCollection.h"
#include "QDT_ManagementProcessor.h"
#include "TwoEndedAssociation.h"

namespace QDT {

extern const AssociationShape MPMemberOfCollectionShape;

class QDT_MPMemberOfCollection : public TwoEndedAssociation {
public:
    // Both ends are borrowed from the provider's collection, which outlives the association.
    QDT_MPMemberOfCollection(Logger& logger, QDT_MPCollection* collection, QDT_ManagementProcessor* member);
    ~QDT_MPMemberOfCollection() override;

    // Applies the "Included" of a client's instance to the member and stores
    // it (a key the store lacks is created). properties is the client's
    // property list (null: every property); a list that is given must name
    // "Included" first, and an empty one changes nothing. True when the flag
    // changed. Throws CMPI status 4 for another first property or an
    // "Included" that is not boolean, the wrapper's status for an instance
    // without "Included", and CMPI status 1 when the store refuses the value,
    // in every case with nothing changed.
    bool modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties, DataStore* store);

    QDT_MPCollection& collection() const { return *_collection; }

protected:
    // "Included": the member's flag as it is now.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    Logger _logger;
    QDT_MPCollection* _collection;
    QDT_ManagementProcessor* _member;
};

}  // namespace QDT

#endif

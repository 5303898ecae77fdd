#include "QDT_MPMemberOfCollection.h"

#include <cstring>

#include "MPLiteConstants.h"

namespace QDT {

namespace {

const char* const IncludedProperty = "Included";

}  // namespace

const AssociationShape MPMemberOfCollectionShape(MPMemberOfCollectionClassName, "Collection", "Member");

QDT_MPMemberOfCollection::QDT_MPMemberOfCollection(Logger& logger, QDT_MPCollection* collection,
                                                   QDT_ManagementProcessor* member)
    : TwoEndedAssociation(MPMemberOfCollectionShape, collection, member),
      _logger(logger),
      _collection(collection),
      _member(member)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPMemberOfCollectionClassName);
    _logger.info("cxtor()");
}

QDT_MPMemberOfCollection::~QDT_MPMemberOfCollection()
{
    _logger.info("dxtor()");
}

void QDT_MPMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance)
{
    instance.addProperty(IncludedProperty, _member->included());
}

bool QDT_MPMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties,
                                              DataStore* store)
{
    _logger.info("::modifyInstance() start");
    if (properties) {
        // An empty list names no property to change.
        if (!properties[0])
            return false;
        // Only the first entry counts: "Included" is the one writable property.
        if (std::strcmp(properties[0], IncludedProperty) != 0)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const CmpiCpp::CmpiData value = instance.getProperty(IncludedProperty);
    // A null value is no answer either: it must not read as false.
    if (value.getType() != CMPI_boolean || value.isNull())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    const bool included = static_cast<bool>(value);
    if (included == _member->included())
        return false;
    if (store) {
        const std::string key = _member->storeKey();
        // The flag changes only once it is kept: a client told "done" finds it after a restart.
        if (store->storeBool(key, included) != 0) {
            _logger.error("could not store %s for %s", IncludedProperty, key.c_str());
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the Included flag could not be stored");
        }
    }
    _member->setIncluded(included);
    return true;
}

}  // namespace QDT

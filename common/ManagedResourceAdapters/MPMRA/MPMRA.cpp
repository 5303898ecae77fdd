/*
 * Shared part of the management-processor adapters. getFirstData empties the record list, has the
 * subclass refill it through gatherData, then hands out the first record through getData;
 * getNextData continues the same walk. The two refresh methods go through the subclass hooks and
 * write the new values back into the caller's data object.
 */
#include "MPMRA.h"

MPMRA::MPMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("MPMRA");
    _logger.info("cxtor()");
}

MPMRA::~MPMRA()
{
    _logger.info("dxtor()");
}

int MPMRA::getData(MPMRADataObject* out)
{
    if (!out) {
        _logger.error("Passed in object is not expected type");
        return Failed;
    }
    mpData record;
    // Any answer other than Delivered ends the walk with NoMoreData, including an empty list after
    // gatherData found nothing.
    if (_records.next(record) != _records.Delivered)
        return NoMoreData;
    out->setMPData(record);
    return Done;
}

int MPMRA::getFirstData(MPMRADataObject* out)
{
    _logger.info("getFirstData()");
    // Clearing first means records left from an earlier walk never reach the caller, even when the
    // subclass appends without clearing.
    _records.clear();
    gatherData();
    return getData(out);
}

int MPMRA::getNextData(MPMRADataObject* out)
{
    _logger.info("getNextData()");
    return getData(out);
}

mpNICCondEnum MPMRA::getUpdatedNicStatus(MPMRADataObject* object)
{
    if (!object) {
        _logger.error("Passed in object is not expected type");
        return mpNICUnknown;
    }
    mpNICCondEnum condition = mpNICUnknown;
    // The object's current condition is passed to the hook, so a source that leaves it alone gets
    // the held value back, and the object is rewritten with it unchanged.
    object->getMPNICCondition(condition);
    getUpdatedMPNicStatus(condition);
    object->setMPNICCondition(condition);
    return condition;
}

int MPMRA::getUpdatedMPFW(MPMRADataObject* object)
{
    if (!object) {
        _logger.error("Passed in object is not expected type");
        return Failed;
    }
    mpData record;
    if (updateMPFW(record) != 0)
        return Failed;
    object->setMPFWVer(record.mpFWVer);
    // A source without a firmware date clears the one held before.
    object->setMPDate(record.mpDate);
    return Done;
}

void MPMRA::fillDataEmpty(mpData& record)
{
    _logger.info("Filling empty MP");
    record.mpEnabled = mpDisabled;
    record.mpType = mpTypeUnknown;
    record.mpNICCondition = mpNICDisabled;
    record.mpIPv4Addr = "0.0.0.0";
    record.mpIPv6SubnetPrefixLength = 0;
    record.mpURL = "https://" + record.mpIPv4Addr;
    record.mpDate = 0;
    record.mpHWVer = 0;
    record.mpFWVer = "0.0";
    record.mpLicense = mpLicenseUndetermined;
    record.mpLicenseKey.clear();
}

/*
 * Implements the FPL data object as a thin layer over IpmiLogEntry, which holds the entry, its
 * session and the decoding. Each getter copies one field out and answers 0, except the time stamp.
 * Instance IDs are parsed by the same helper the SEL uses.
 */
#include "FPLLogMRAKaBMCDataObject.h"

#include "IpmiLogInstanceID.h"

namespace {

// Record types E0h to FFh are the OEM records without a time stamp.
const uint8_t LastTimestampedType = 0xDF;

}  // namespace

FPLLogMRADataObject::FPLLogMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("FPLLogMRADataObject");
}

FPLLogMRADataObject::~FPLLogMRADataObject() = default;

FPLLogMRAKaBMCDataObject::FPLLogMRAKaBMCDataObject(Logger& logger, std::shared_ptr<BmcLogSession> session,
                                                   const SEL_entry_t& entry)
    : FPLLogMRADataObject(logger), _entry(std::move(session), entry)
{
}

FPLLogMRAKaBMCDataObject::~FPLLogMRAKaBMCDataObject() = default;

int FPLLogMRAKaBMCDataObject::recordIDFromInstanceID(const std::string& instanceID, unsigned int& recordID)
{
    return IpmiLogInstanceID::toRecordID(instanceID, recordID);
}

int FPLLogMRAKaBMCDataObject::getInstanceID(std::string& instanceID)
{
    instanceID = _entry.instanceID();
    return 0;
}

int FPLLogMRAKaBMCDataObject::getData(std::string& data)
{
    data = _entry.recordBytes();
    return 0;
}

int FPLLogMRAKaBMCDataObject::getRecordID(unsigned int& recordID)
{
    recordID = _entry.recordID();
    return 0;
}

int FPLLogMRAKaBMCDataObject::getRecordType(unsigned int& recordType)
{
    recordType = _entry.recordType();
    return 0;
}

int FPLLogMRAKaBMCDataObject::getTimestamp(long& time)
{
    // Types above DFh answer 3 and leave time untouched. For example, C0h and DFh give the entry's
    // time, while E0h gives 3.
    if (_entry.recordType() > LastTimestampedType)
        return 3;
    time = _entry.entry().timestamp;
    return 0;
}

int FPLLogMRAKaBMCDataObject::getDescription(std::string& text)
{
    // Answers 0 even when the decoding is empty.
    text = _entry.decoded();
    return 0;
}

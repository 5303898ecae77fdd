/*
 * Takes a broker mark when built and releases it when destroyed, but only if the broker's memory
 * table offers both mark and release.
 */
#include "CmpiTemporaries.h"

namespace CmpiCpp {

bool CmpiTemporaries::available(const CMPIBroker* broker)
{
    return broker && broker->mft && broker->mft->mark && broker->mft->release;
}

CmpiTemporaries::CmpiTemporaries(const CMPIBroker* broker) : _broker(broker)
{
    if (available(broker))
        _mark = broker->mft->mark(broker, nullptr);
}

CmpiTemporaries::~CmpiTemporaries()
{
    // _mark stays null when the table was missing or mark returned null, so release is only called
    // for a mark that was actually taken.
    if (_mark)
        _broker->mft->release(_broker, _mark);
}

}  // namespace CmpiCpp

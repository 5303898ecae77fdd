// Makes an enumeration of an enclosure class fail as a whole while one of its
// objects cannot find its enclosure, as a get of that object does. The
// collection leaves an unreadable object out of an enumeration and delivers
// the others; so the enclosure objects report their failure here, and the
// provider raises the first one again once the collection has answered.
//
// One meter per provider; it is touched only under the provider's mutex,
// which serialises every request.
#ifndef QDT_ORBAL_ORBALENUMERATIONMETER_H
#define QDT_ORBAL_ORBALENUMERATIONMETER_H

#include <optional>

#include "CmpiCpp.h"

namespace QDT {

class OrbalEnumerationMeter {
public:
    // Forgets the failures of earlier requests.
    void begin() { _failure.reset(); }
    // Keeps the first failure of the request.
    void record(const CmpiCpp::CmpiStatus& failure)
    {
        if (!_failure)
            _failure = failure;
    }
    // The first failure since begin, thrown again; nothing when there was none.
    void raiseFailure()
    {
        if (!_failure)
            return;
        const CmpiCpp::CmpiStatus failure = *_failure;
        _failure.reset();
        throw failure;
    }

private:
    std::optional<CmpiCpp::CmpiStatus> _failure;
};

}  // namespace QDT

#endif

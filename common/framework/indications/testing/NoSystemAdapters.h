// No computer-system or blade adapter, for tests where the alerts' server
// identity is not what they look at.
#ifndef QDT_INDICATIONS_TESTING_NOSYSTEMADAPTERS_H
#define QDT_INDICATIONS_TESTING_NOSYSTEMADAPTERS_H

#include "SystemAdapters.h"

namespace QDT::testing {

inline ComputerSystemMRA* noComputerSystem(Logger&)
{
    return nullptr;
}

inline BladeMRA* noBlade(Logger&)
{
    return nullptr;
}

// No computer-system or blade adapter while it lives.
class NoSystemAdapters {
public:
    NoSystemAdapters() { SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade); }
    ~NoSystemAdapters() { SystemAdapters::setFactoriesForTests(nullptr, nullptr); }
    NoSystemAdapters(const NoSystemAdapters&) = delete;
    NoSystemAdapters& operator=(const NoSystemAdapters&) = delete;
};

}  // namespace QDT::testing

#endif

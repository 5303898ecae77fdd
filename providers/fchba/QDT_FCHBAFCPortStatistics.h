// The traffic and error counters of one Fibre Channel port, under the same
// identity text as its QDT_FCHBAFCPort.
#ifndef QDT_FCHBA_QDT_FCHBAFCPORTSTATISTICS_H
#define QDT_FCHBA_QDT_FCHBAFCPORTSTATISTICS_H

#include <string>

#include "FCHBAPortElement.h"

namespace QDT {

class QDT_FCHBAFCPortStatistics : public FCHBAPortElement {
public:
    // groupedByCard is copied.
    QDT_FCHBAFCPortStatistics(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                              FcHbaAdapter* cardAdapter, bool* groupedByCard, int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    // Rereads the adapter first.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FCHBAPortView& view) const;
};

}  // namespace QDT

#endif

// One record of the server's hardware management log (RXL). The entry owns
// the adapter's data object and copies nothing from it: every path and
// instance asks the record again.
#ifndef QDT_RXLRECORDLOG_QDT_RXLLOGENTRY_H
#define QDT_RXLRECORDLOG_QDT_RXLLOGENTRY_H

#include <memory>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "RXLMRA.h"
#include "RxlServerIdentity.h"

namespace QDT {

class QDT_RXLLogEntry : public CmpiManagedInstance {
public:
    QDT_RXLLogEntry(Logger& logger, const std::string& nameSpace, std::unique_ptr<RXLMRADataObject> record,
                    const RxlServerIdentity& identity);
    ~QDT_RXLLogEntry() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    Logger _logger;
    std::string _nameSpace;
    std::unique_ptr<RXLMRADataObject> _record;
    RxlServerIdentity _identity;
};

}  // namespace QDT

#endif

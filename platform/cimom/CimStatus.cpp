#include "CimStatus.h"

#include "CimString.h"

namespace Cimom {

CimStatus CimStatus::fromCMPI(const CMPIStatus& status)
{
    CimStatus result(status.rc);
    if (status.msg && status.msg->ft && status.msg->ft->getCharPtr) {
        const char* text = status.msg->ft->getCharPtr(status.msg, nullptr);
        if (text)
            result.message = text;
    }
    return result;
}

CMPIStatus CimStatus::toCMPI() const
{
    CMPIStatus status{rc, nullptr};
    if (!message.empty()) {
        try {
            status.msg = CimString::make(message);
        } catch (...) {
            // The code matters more than the text; keep it when memory runs out.
        }
    }
    return status;
}

}  // namespace Cimom

/*
 * Select expressions carry a query and its language for indication providers. The CMPISelectExp
 * table offers only the query text; every evaluation or condition request reports NOT_SUPPORTED
 * with a zero or null result.
 */
#include "CimSelectExp.h"

#include "CimString.h"

namespace Cimom {

namespace {

CimStatus noEvaluation()
{
    return CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "query evaluation is not supported");
}

CMPIBoolean selectEvaluate(const CMPISelectExp*, const CMPIInstance*, CMPIStatus* rc)
{
    setStatus(rc, noEvaluation());
    return 0;
}

CMPIString* selectGetString(const CMPISelectExp* se, CMPIStatus* rc)
{
    // The query text comes from the expression's string cache, so repeated calls return the same
    // handle unless fresh strings are switched on.
    return guard<CMPIString*>(rc, nullptr, [&] { return self<CimSelectExp>(se).queryString(); });
}

CMPISelectCond* selectGetCondition(const CMPISelectExp*, CMPIStatus* rc)
{
    setStatus(rc, noEvaluation());
    return nullptr;
}

CMPIBoolean selectEvaluateUsingAccessor(const CMPISelectExp*, CMPIAccessor*, void*, CMPIStatus* rc)
{
    setStatus(rc, noEvaluation());
    return 0;
}

// Both condition slots of the table map to selectGetCondition, so both condition forms fail the
// same way.
CMPISelectExpFT selectExpFT = {
    CMPICurrentVersion, releaseEntry<CimSelectExp>, cloneEntry<CimSelectExp>, selectEvaluate,
    selectGetString,    selectGetCondition,         selectGetCondition,       selectEvaluateUsingAccessor,
};

}  // namespace

CimSelectExp::CimSelectExp(std::string query, std::string language)
    : _query(std::move(query)), _language(std::move(language))
{
}

CMPISelectExpFT* CimSelectExp::functionTable()
{
    return &selectExpFT;
}

}  // namespace Cimom

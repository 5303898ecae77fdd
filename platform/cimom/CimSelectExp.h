// CMPISelectExp: a query with its language, handed to indication providers
// with their filters. Evaluation is not offered by this object manager.
#ifndef QDT_CIMOM_CIMSELECTEXP_H
#define QDT_CIMOM_CIMSELECTEXP_H

#include <string>

#include "CimString.h"
#include "Encapsulated.h"

namespace Cimom {

class CimSelectExp : public Encapsulated<CimSelectExp, CMPISelectExp, CMPISelectExpFT> {
public:
    CimSelectExp(std::string query, std::string language);
    CimSelectExp(const CimSelectExp& other) = default;

    const std::string& query() const { return _query; }
    const std::string& language() const { return _language; }
    CMPIString* queryString() const { return _queryString.get(_query); }  // for getString

    const char* typeName() const override { return "CMPISelectExp"; }
    std::string toString() const override { return _query; }
    static CMPISelectExpFT* functionTable();

private:
    std::string _query;
    std::string _language;
    StringCache _queryString;
};

}  // namespace Cimom

#endif

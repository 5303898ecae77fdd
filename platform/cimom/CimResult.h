// CMPIResult: the sink a provider delivers to. It keeps every instance,
// object path and value delivered, in order, for whoever asked: the host's
// request, or an up-call that turns them into an enumeration.
//
// By default it keeps deep copies. A strict result keeps the very object the
// provider handed over (it is the broker's from then on) and reads it only
// when the request's caller does, as object managers that pass results
// in-process do: a provider that frees or reuses what it delivered is caught.
#ifndef QDT_CIMOM_CIMRESULT_H
#define QDT_CIMOM_CIMRESULT_H

#include <mutex>
#include <vector>

#include "CimValue.h"
#include "Encapsulated.h"

namespace Cimom {

class CimResult : public Encapsulated<CimResult, CMPIResult, CMPIResultFT> {
public:
    CimResult();  // pinned: it belongs to its creator, never to the plug-in
    CimResult(const CimResult& other);

    void add(CimValue value);
    // Keep handed-over objects instead of copies (see above).
    void setStrict(bool strict) { _strict = strict; }
    bool strict() const { return _strict; }
    // What a provider delivered, as this result keeps it.
    CimValue delivered(const CMPIValue* value, CMPIType type) const;
    void markDone();

    std::vector<CimValue> items() const;
    std::vector<CimValue> takeItems();
    size_t size() const;
    bool done() const;

    const char* typeName() const override { return "CMPIResult"; }
    static CMPIResultFT* functionTable();

private:
    mutable std::mutex _mutex;  // a provider may deliver from several threads
    std::vector<CimValue> _items;
    bool _done = false;
    bool _strict = false;
};

}  // namespace Cimom

#endif

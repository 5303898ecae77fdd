// CMPIResult: the sink a provider delivers to. It keeps deep copies of every
// instance, object path and value delivered, in order, for whoever asked: the
// host's request, or an up-call that turns them into an enumeration.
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
};

}  // namespace Cimom

#endif

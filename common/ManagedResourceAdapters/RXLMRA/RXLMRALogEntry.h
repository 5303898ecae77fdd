// The RXL adapter over the BMC library. Its session opens with the adapter
// and closes with it; the walk asks the library for the first entry at or
// after an index and goes on after the index delivered.
#ifndef QDT_RXL_MRA_LOG_ENTRY_H
#define QDT_RXL_MRA_LOG_ENTRY_H

#include "RXLMRA.h"
#include "RxlWalk.h"
#include "kabmc.h"

class RXLMRALogEntry : public RXLMRA {
public:
    explicit RXLMRALogEntry(Logger& logger);
    ~RXLMRALogEntry() override;
    RXLMRALogEntry(const RXLMRALogEntry&) = delete;
    RXLMRALogEntry& operator=(const RXLMRALogEntry&) = delete;

    int getFirstData(RXLMRADataObject** data) override;
    int getNextData(RXLMRADataObject** data) override;

    // Whether the walk has reached the log's end.
    bool isLastRXL() const { return _atEnd; }
    // The entry at the walk's cursor, which stands one past the entry
    // delivered last (at the first entry before any).
    int getThisRXL(RXLMRADataObject** data);
    int getFirstRXL(RXLMRADataObject** data);
    int getNextRXL(RXLMRADataObject** data);

private:
    void _initialize();

    BMC_t _sessionBlock{};
    BMC_t* _session = nullptr;  // the block while the session is open
    QDT::RxlWalk _walk{nullptr};
    bool _atEnd = false;
};

#endif

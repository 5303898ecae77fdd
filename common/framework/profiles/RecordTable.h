// The shape both profile tables share: an ordered list of records, read by
// index, and the table's own logger.
#ifndef QDT_PROFILES_RECORDTABLE_H
#define QDT_PROFILES_RECORDTABLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "cmpift.h"

namespace QDT {

template <class Record>
class RecordTable {
public:
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    // Appends a copy at the end.
    void make(const Record& record) { records.push_back(record); }

    uint32_t getNumRecords() const { return static_cast<uint32_t>(records.size()); }

    // 0 with a copy of the record, or CMPI's invalid-parameter code (4) with
    // out untouched when the index is past the end.
    int getRecord(unsigned int index, Record& out) const
    {
        if (index >= records.size())
            return CMPI_RC_ERR_INVALID_PARAMETER;
        out = records[index];
        return 0;
    }

protected:
    // The table logs as "<given source>:<tableName>".
    RecordTable(Logger& givenLogger, const char* tableName)
    {
        logger = givenLogger;
        logger.appendLogSource(":");
        logger.appendLogSource(tableName);
    }

    ~RecordTable() { logger.info("dxtor()"); }

    std::vector<Record> records;
    Logger logger;
};

}  // namespace QDT

#endif

// Test support: board rows of a test's own in place of the shipped table for
// the life of the object.
#ifndef ORBAL_TESTING_SCOPED_BOARD_TABLE_H
#define ORBAL_TESTING_SCOPED_BOARD_TABLE_H

#include "OrbalBoardIDs.h"

#include <vector>

class ScopedBoardTable {
public:
    explicit ScopedBoardTable(const std::vector<OrbalBoardID>& boardRows) { orbalBoardIDsInstallForTests(boardRows); }
    ~ScopedBoardTable() { orbalBoardIDsRestoreShippedTable(); }
    ScopedBoardTable(const ScopedBoardTable&) = delete;
    ScopedBoardTable& operator=(const ScopedBoardTable&) = delete;
};

// A SAS board with two internal ports and one external port.
inline OrbalBoardID testSasBoard(unsigned int boardId, const char* shortName = "SIM ARRAY")
{
    return {boardId, "Test SAS Array Controller", shortName, "", 2, 2, 1, 0, 'I', 'E'};
}

#endif

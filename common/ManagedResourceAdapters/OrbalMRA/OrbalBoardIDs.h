// The array-controller boards the system supports: one row per board with its
// model name, controller type and port layout, closed by the row of an
// unknown board. Discovery registers the board rows with the command
// interface's whitelist; each controller update names its board from here.
#ifndef ORBAL_BOARD_IDS_H
#define ORBAL_BOARD_IDS_H

#include <cstddef>
#include <string>
#include <vector>

struct OrbalBoardID {
    unsigned int boardId;     // subsystem device id << 16 | subsystem vendor id; 0 closes the table
    const char* fullName;     // the model name users see
    const char* shortName;    // the model designation, matched against the controller's product name
    const char* paddedName;   // the designation padded with blanks; not read
    int controllerType;       // a controllerTypeEnum value
    int internalPorts;
    int externalPorts;
    int fourthPortCount;      // not read
    char internalLetter;
    char externalLetter;
};

// The shipped table. It ends with the unknown-board row; the supported boards
// go before it.
extern const OrbalBoardID OrbalBoardIDs[];
extern const size_t OrbalBoardIDsCount;

// The table in use (the shipped one unless a test installed its own) and its
// row count, the closing row included.
const OrbalBoardID* orbalBoardIDsTable(size_t* count);

// Row of the first board with that id; the closing row when none has it.
int orbalBoardIDsLookupBoardID(unsigned int boardId);
// A row outside the table reads as the closing row.
const char* orbalBoardIDsGetControllerName(int row);
int orbalBoardIDsGetControllerType(int row);
// "1I", "2I", ... for the internal ports, then "1E", ... for the external ones.
std::vector<std::string> orbalBoardIDsGetPortNames(int row);

// Test seam: puts the given board rows, followed by the closing row, in place
// of the shipped table (texts are copied). Install while no discovery or
// lookup runs; orbalBoardIDsRestoreShippedTable() undoes it.
void orbalBoardIDsInstallForTests(const std::vector<OrbalBoardID>& boardRows);
void orbalBoardIDsRestoreShippedTable();

#endif

#include "OrbalBoardIDs.h"

#include <cstdio>
#include <deque>
#include <memory>

// The supported boards drop in above the closing row, one row each:
//   {boardId, "full name", "short name", "padded name", type, internal, external, fourth, 'I', 'E'},
// The maker's list is not part of this source, so no board is listed and no
// controller is discovered until it is supplied.
const OrbalBoardID OrbalBoardIDs[] = {
    {0, "Unknown Orbal", "Unknown", "", 0, 0, 0, 0, 'I', 'E'},
};
const size_t OrbalBoardIDsCount = sizeof OrbalBoardIDs / sizeof OrbalBoardIDs[0];

namespace {

// A table a test installed, owning the texts its rows point at.
struct InstalledTable {
    std::deque<std::string> texts;
    std::vector<OrbalBoardID> rows;

    const char* keep(const char* text)
    {
        texts.emplace_back(text != nullptr ? text : "");
        return texts.back().c_str();
    }
};

std::unique_ptr<InstalledTable> installed;

const OrbalBoardID& rowAt(int row)
{
    size_t count = 0;
    const OrbalBoardID* table = orbalBoardIDsTable(&count);
    if (row < 0 || static_cast<size_t>(row) >= count)
        return table[count - 1];
    return table[row];
}

}  // namespace

const OrbalBoardID* orbalBoardIDsTable(size_t* count)
{
    const OrbalBoardID* table = installed ? installed->rows.data() : OrbalBoardIDs;
    if (count != nullptr)
        *count = installed ? installed->rows.size() : OrbalBoardIDsCount;
    return table;
}

int orbalBoardIDsLookupBoardID(unsigned int boardId)
{
    size_t count = 0;
    const OrbalBoardID* table = orbalBoardIDsTable(&count);
    size_t row = 0;
    while (row + 1 < count && table[row].boardId != boardId)
        ++row;
    return static_cast<int>(row);
}

const char* orbalBoardIDsGetControllerName(int row)
{
    return rowAt(row).fullName;
}

int orbalBoardIDsGetControllerType(int row)
{
    return rowAt(row).controllerType;
}

std::vector<std::string> orbalBoardIDsGetPortNames(int row)
{
    const OrbalBoardID& board = rowAt(row);
    std::vector<std::string> names;
    char name[16];
    for (int port = 1; port <= board.internalPorts; ++port) {
        std::snprintf(name, sizeof name, "%d%c", port, board.internalLetter);
        names.emplace_back(name);
    }
    for (int port = 1; port <= board.externalPorts; ++port) {
        std::snprintf(name, sizeof name, "%d%c", port, board.externalLetter);
        names.emplace_back(name);
    }
    return names;
}

void orbalBoardIDsInstallForTests(const std::vector<OrbalBoardID>& boardRows)
{
    auto table = std::make_unique<InstalledTable>();
    for (const OrbalBoardID& board : boardRows) {
        OrbalBoardID row = board;
        row.fullName = table->keep(board.fullName);
        row.shortName = table->keep(board.shortName);
        row.paddedName = table->keep(board.paddedName);
        table->rows.push_back(row);
    }
    table->rows.push_back(OrbalBoardIDs[OrbalBoardIDsCount - 1]);
    installed = std::move(table);
}

void orbalBoardIDsRestoreShippedTable()
{
    installed.reset();
}

/*
 * Finds the array controllers by first registering the supported board rows of the board table as
 * the command interface's discovery whitelist. It then asks the command interface for the
 * controllers that match and appends each one's LUN bytes and device node to _controllers, in the
 * order listed. The controller list is freed on every return. The whitelist is shared by the whole
 * process and emptied by the destructor. Entries are read by index, and an index outside the list
 * gives null.
 */
#include "OrbalDiscoverer.h"

#include "OrbalBoardIDs.h"
#include "qkbmic.h"

#include <cstring>
#include <memory>

namespace {

// bmic_free_controller_list takes the address of the list pointer, so the deleter passes &list.
struct ControllerListDeleter {
    void operator()(bmic_controller_node_t* list) const { bmic_free_controller_list(&list); }
};

}  // namespace

OrbalDiscoverer::OrbalDiscoverer() = default;

OrbalDiscoverer::OrbalDiscoverer(Logger& logger)
{
    _logger = logger;
}

// Empties the whitelist of the whole process, including what any other user in the process had
// registered.
OrbalDiscoverer::~OrbalDiscoverer()
{
    bmic_free_whitelist();
}

// Registers every board row with the whitelist. The number registered, or
// -1 when the command interface ran out of memory.
int OrbalDiscoverer::registerSupportedBoards()
{
    size_t count = 0;
    const OrbalBoardID* table = orbalBoardIDsTable(&count);
    int registered = 0;
    // The last row is the closing row and is skipped, so the shipped table, which holds only that
    // row (count 1), registers nothing and returns 0.
    for (size_t row = 0; row + 1 < count; ++row) {
        const OrbalBoardID& board = table[row];
        // Rows with board id 0 are not registered.
        if (board.boardId == 0)
            continue;
        const char* pattern = board.shortName != nullptr ? board.shortName : "";
        // A failure returns -1 at once. Rows added before it stay in the whitelist until the
        // destructor empties it.
        if (bmic_whitelist_add_board(board.boardId, pattern, static_cast<unsigned>(std::strlen(pattern))) != 0)
            return -1;
        ++registered;
    }
    return registered;
}

int OrbalDiscoverer::discover()
{
    // An empty whitelist would accept every controller, so with no board
    // listed there is nothing to look for.
    const int registered = registerSupportedBoards();
    if (registered < 0) {
        _logger.error("discover(): cannot register the supported boards with discovery");
        return -1;
    }
    if (registered == 0) {
        _logger.warn("discover(): no supported array-controller board is listed, no controller is looked for");
        return 0;
    }

    bmic_controller_node_t* list = nullptr;
    const int result = bmic_discover_controllers(&list);
    // Takes ownership before the result is checked, so a list returned with an error is freed as
    // well; a null list never reaches the deleter.
    const std::unique_ptr<bmic_controller_node_t, ControllerListDeleter> owned(list);
    // On a failure, _controllers is left as it was.
    if (result != 0)
        return result;
    std::vector<OrbalControllerAddress> found;
    for (const bmic_controller_node_t* node = list; node != nullptr; node = node->next) {
        OrbalControllerAddress address;
        address.set_lunaddress(reinterpret_cast<const char*>(node->lun.bytes));
        address.set_device_node(node->path);
        found.push_back(address);
    }
    // The addresses are collected first and then appended in one step, after those of earlier
    // discover calls and in the order the command interface listed them.
    _controllers.insert(_controllers.end(), found.begin(), found.end());
    return 0;
}

const OrbalControllerAddress* OrbalDiscoverer::entry(int index) const
{
    // Negative and too-large indices give null: with one entry, both -1 and 1 return nullptr.
    if (index < 0 || static_cast<size_t>(index) >= _controllers.size())
        return nullptr;
    return &_controllers[index];
}

const char* OrbalDiscoverer::get_controller_lunaddress(int index) const
{
    const OrbalControllerAddress* address = entry(index);
    return address != nullptr ? address->get_lunaddress() : nullptr;
}

const char* OrbalDiscoverer::get_controller_devicenode(int index) const
{
    const OrbalControllerAddress* address = entry(index);
    return address != nullptr ? address->get_device_node() : nullptr;
}

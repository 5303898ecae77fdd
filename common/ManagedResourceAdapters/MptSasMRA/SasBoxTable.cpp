// The process-wide table of storage boxes, kept sorted by primary key, then
// secondary key; each box carries its position in the table.
#include "MptSasMRA.h"

#include <cstdio>

SasBoxTable sas_box_table;

namespace {

// The primary key orders by its low 32 bits, read as a signed number.
int32_t primary(const SasStorageBox& box)
{
    return static_cast<int32_t>(static_cast<uint32_t>(box.primary_key));
}

bool sortsAfter(const SasStorageBox& box, const SasStorageBox& other)
{
    return primary(box) > primary(other) ||
           (primary(box) == primary(other) && box.secondary_key > other.secondary_key);
}

bool sameKeys(const SasStorageBox& box, const SasStorageBox& other)
{
    return primary(box) == primary(other) && box.secondary_key == other.secondary_key;
}

void place(SasStorageBox* box, int position)
{
    sas_box_table.boxes[position] = box;
    box->table_index = static_cast<uint8_t>(position);
}

} // namespace

extern "C" {

int BoxInsertInstance(SasStorageBox* box)
{
    SasBoxTable& table = sas_box_table;
    if (!box)
        return -1;
    // A full table is refused before any box moves.
    if (table.count >= SAS_MAX_STORAGE_BOXES) {
        std::fputs("Storage Box Array Full\n", stderr);
        return -1;
    }
    int position = 0;
    while (position < table.count && !sortsAfter(*table.boxes[position], *box))
        ++position;
    for (int i = table.count; i > position; --i)
        place(table.boxes[i - 1], i);
    place(box, position);
    ++table.count;
    return 0;
}

int BoxRemoveInstance(SasStorageBox* box)
{
    SasBoxTable& table = sas_box_table;
    int position = 0;
    while (box && position < table.count && !sameKeys(*table.boxes[position], *box))
        ++position;
    if (!box || position == table.count) {
        std::fputs("glnsasd:Error Deleting storbox entry\n", stderr);
        return -1;
    }
    SasStorageBox* removed = table.boxes[position];
    for (int i = position + 1; i < table.count; ++i)
        place(table.boxes[i], i - 1);
    table.boxes[--table.count] = nullptr;
    if (removed->counted) {
        removed->counted = 0;
        if (table.counted > 0)
            --table.counted;
    }
    return 0;
}

} // extern "C"

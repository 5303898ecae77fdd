// The process-wide table of storage boxes, kept sorted by primary key, then
// secondary key; each box carries its position in the table.
#include "MptSasMRA.h"
#include "SasBoxTable.h"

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

int positionOf(const SasStorageBox* box)
{
    for (int i = 0; i < sas_box_table.count; ++i)
        if (sas_box_table.boxes[i] == box)
            return i;
    return -1;
}

void removeAt(int position)
{
    SasBoxTable& table = sas_box_table;
    SasStorageBox* removed = table.boxes[position];
    for (int i = position + 1; i < table.count; ++i)
        place(table.boxes[i], i - 1);
    table.boxes[--table.count] = nullptr;
    if (removed->counted) {
        removed->counted = 0;
        if (table.counted > 0)
            --table.counted;
    }
}

} // namespace

namespace mptsasmra {

void forgetBox(const SasStorageBox* box)
{
    const int position = positionOf(box);
    if (position >= 0)
        removeAt(position);
}

} // namespace mptsasmra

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
    // The box itself when it is in the table, else the first of equal keys:
    // removing another box of equal keys would leave this one's entry behind.
    int position = box ? positionOf(box) : -1;
    for (int i = 0; box && position < 0 && i < sas_box_table.count; ++i)
        if (sameKeys(*sas_box_table.boxes[i], *box))
            position = i;
    if (position < 0) {
        std::fputs("glnsasd:Error Deleting storbox entry\n", stderr);
        return -1;
    }
    removeAt(position);
    return 0;
}

} // extern "C"

// The texts of the adapter's enumerations. Each table is written once, with
// the text that every value outside it gives.
#ifndef ORBAL_TEXT_TABLE_H
#define ORBAL_TEXT_TABLE_H

#include <cstddef>

// One row of a table whose values have gaps.
struct OrbalText {
    int value;
    const char* text;
};

// A table whose values run 0, 1, 2, ...: the value indexes it.
template <size_t N>
const char* orbalTextOf(int value, const char* const (&texts)[N], const char* outside)
{
    return value >= 0 && static_cast<size_t>(value) < N ? texts[value] : outside;
}

// A table of (value, text) rows: the text of the first row with the value.
template <size_t N>
const char* orbalTextOf(int value, const OrbalText (&rows)[N], const char* outside)
{
    for (const OrbalText& row : rows)
        if (row.value == value)
            return row.text;
    return outside;
}

#endif

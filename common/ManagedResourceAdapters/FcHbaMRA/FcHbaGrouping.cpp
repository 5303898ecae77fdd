/*
 * Groups adapter indices by serial number. The duplicate check looks only at the known serials,
 * and when it finds no duplicate no group is built. Otherwise each index not yet placed starts a
 * group and, if its serial is known, gathers every later equal serial.
 */
#include "FcHbaGrouping.h"

#include <algorithm>
#include <set>

const char* const FcHbaUndefinedText = "Undefined";

bool isSameSerialNumExist(const std::vector<std::string>& serialNumbers)
{
    std::set<std::string> seen;
    for (const std::string& serial : serialNumbers)
        if (!seen.insert(serial).second)
            return true;
    return false;
}

bool isSavedSerialNum(const std::vector<int>& placed, int index)
{
    return std::find(placed.begin(), placed.end(), index) != placed.end();
}

std::vector<std::vector<int>> groupBySerialNumber(const std::vector<std::string>& serialNumbers)
{
    // Never read, or read blank: nothing says which card the adapter is on.
    auto known = [&](size_t i) { return serialNumbers[i] != FcHbaUndefinedText && !serialNumbers[i].empty(); };
    std::vector<std::string> knownSerials;
    for (size_t i = 0; i < serialNumbers.size(); ++i)
        if (known(i))
            knownSerials.push_back(serialNumbers[i]);
    std::vector<std::vector<int>> groups;
    if (!isSameSerialNumExist(knownSerials))
        return groups;

    std::vector<int> placed;
    for (size_t first = 0; first < serialNumbers.size(); ++first) {
        if (isSavedSerialNum(placed, static_cast<int>(first)))
            continue;
        std::vector<int> group{static_cast<int>(first)};
        placed.push_back(static_cast<int>(first));
        // The known(first) test stops an unknown serial from gathering others: {"S", "Undefined",
        // "Undefined", "S"} gives {{0, 3}, {1}, {2}}.
        for (size_t later = first + 1; known(first) && later < serialNumbers.size(); ++later) {
            if (serialNumbers[later] == serialNumbers[first] && !isSavedSerialNum(placed, static_cast<int>(later))) {
                group.push_back(static_cast<int>(later));
                placed.push_back(static_cast<int>(later));
            }
        }
        groups.push_back(group);
    }
    return groups;
}

// Which HBA API adapters are ports of one card: the API reports each port
// function of a multi-port card as an adapter of its own, and they share the
// card's serial number.
#ifndef FC_HBA_GROUPING_H
#define FC_HBA_GROUPING_H

#include <string>
#include <vector>

// The serial number of an adapter whose attributes were never read.
extern const char* const FcHbaUndefinedText;

// Whether any two entries are equal (exact comparison).
bool isSameSerialNumExist(const std::vector<std::string>& serialNumbers);
// Whether index is among the indices already placed.
bool isSavedSerialNum(const std::vector<int>& placed, int index);

// The adapters (by index) grouped by serial number: one group per serial, in
// the order of first appearance, each in index order, every index in one
// group. Empty when no two adapters share a serial. An unknown serial
// ("Undefined", or blank) is no sign of one card: such adapters share no group.
std::vector<std::vector<int>> groupBySerialNumber(const std::vector<std::string>& serialNumbers);

#endif

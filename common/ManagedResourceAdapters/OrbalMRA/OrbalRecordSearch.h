// The walks the provider core makes over two snapshots of a controller's
// records, written once for every kind of record; each kind gives its own
// matching rule. The walks are first-match and in vector order: the provider
// core's new and removed lists depend on that.
#ifndef ORBAL_RECORD_SEARCH_H
#define ORBAL_RECORD_SEARCH_H

#include <cstddef>
#include <vector>

// The position of the first element that matches, or -1.
template <typename T, typename Matches>
int orbalIndexOfFirst(const std::vector<T>& elements, Matches matches)
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (matches(elements[i]))
            return static_cast<int>(i);
    return -1;
}

// The elements of `from`, in order, that isIn(element, among) does not find.
// New elements are those of the current snapshot not in the last one; removed
// elements those of the last snapshot not in the current one.
template <typename T, typename IsIn>
std::vector<T> orbalElementsNotIn(const std::vector<T>& from, const std::vector<T>& among, IsIn isIn)
{
    std::vector<T> missing;
    for (const T& element : from)
        if (!isIn(element, among))
            missing.push_back(element);
    return missing;
}

#endif

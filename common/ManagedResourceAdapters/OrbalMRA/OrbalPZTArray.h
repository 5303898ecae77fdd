// One configured array of a controller: a named group of physical disks (data
// disks and spares) on which logical drives are built. The provider core
// matches arrays between snapshots by their identifier text and keeps the
// disks it last consumed in its own array records.
#ifndef ORBAL_PZT_ARRAY_H
#define ORBAL_PZT_ARRAY_H

#include "Logger.h"
#include "OrbalLockedMembers.h"
#include "OrbalPhysicalDisk.h"

#include <string>
#include <vector>

class OrbalPZTArray {
public:
    OrbalPZTArray();
    explicit OrbalPZTArray(Logger& logger);
    OrbalPZTArray(const OrbalPZTArray& other) = default;
    OrbalPZTArray& operator=(const OrbalPZTArray& other) = default;
    virtual ~OrbalPZTArray();

    std::string getArrayID() const { return _arrayID; }
    void setArrayID(const std::string& arrayID) { _arrayID = arrayID; }

    // The array's disks as the page fills them.
    std::vector<OrbalPhysicalDisk> getDataDisks() const { return _dataDisks; }
    std::vector<OrbalPhysicalDisk> getSpareDisks() const { return _spareDisks; }
    void setDataDisks(const std::vector<OrbalPhysicalDisk>& disks) { _dataDisks = disks; }
    void setSpareDisks(const std::vector<OrbalPhysicalDisk>& disks) { _spareDisks = disks; }

    // The user's last consumed disks, under the array's lock.
    void getLastDataDisks(std::vector<OrbalPhysicalDisk>& out) const;
    void getLastSpareDisks(std::vector<OrbalPhysicalDisk>& out) const;
    void setLastDataDisks(const std::vector<OrbalPhysicalDisk>& disks);
    void setLastSpareDisks(const std::vector<OrbalPhysicalDisk>& disks);

private:
    std::vector<OrbalPhysicalDisk> _dataDisks;
    std::vector<OrbalPhysicalDisk> _spareDisks;
    struct LastValues {
        std::vector<OrbalPhysicalDisk> lastDataDisks;
        std::vector<OrbalPhysicalDisk> lastSpareDisks;
    };
    OrbalLockedMembers<LastValues> _last;
    Logger _logger;
    std::string _arrayID = "Undefined";
};

// Whether some array of arrays has the same identifier text.
bool OLPZTArrayInVector(const OrbalPZTArray& array, const std::vector<OrbalPZTArray>& arrays);
// Empty out, then append the arrays of current whose identifier no array of
// last has (new), or of last whose identifier no array of current has
// (removed), in that vector's order.
void findNewOLPZTArrays(const std::vector<OrbalPZTArray>& last, const std::vector<OrbalPZTArray>& current,
                        std::vector<OrbalPZTArray>& out);
void findRemovedOLPZTArrays(const std::vector<OrbalPZTArray>& last, const std::vector<OrbalPZTArray>& current,
                            std::vector<OrbalPZTArray>& out);
// Index of the first array with that identifier, or -1.
int findPZTArrayInVector(const std::string& arrayID, const std::vector<OrbalPZTArray>& arrays);

#endif

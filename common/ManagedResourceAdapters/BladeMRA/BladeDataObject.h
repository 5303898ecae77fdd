// One of this server's blade records (name and bay), a value the caller owns
// and the adapter fills.
#ifndef QDT_BLADE_DATA_OBJECT_H
#define QDT_BLADE_DATA_OBJECT_H

#include <string>

#include "BladeData.h"
#include "Logger.h"

class BladeDataObject {
public:
    explicit BladeDataObject(Logger& logger);
    BladeDataObject(const BladeDataObject&) = default;
    BladeDataObject& operator=(const BladeDataObject&) = default;
    ~BladeDataObject();

    // Both always give 0.
    int getBladeName(std::string& out) const;
    int getBladeBay(std::string& out) const;

private:
    friend class BladeMRA;

    Logger _logger;
    bladeData _data;
};

#endif

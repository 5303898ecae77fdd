// The caller's receptacle for one system-ROM record of the system-firmware
// adapter: the adapter copies a record in, the getters copy its fields out.
#ifndef QDT_SFW_MRA_DATA_OBJECT_H
#define QDT_SFW_MRA_DATA_OBJECT_H

#include <cstdint>
#include <string>

#include "Logger.h"
#include "SFWData.h"

class SFWMRADataObject {
public:
    explicit SFWMRADataObject(Logger& logger);
    ~SFWMRADataObject();
    SFWMRADataObject(const SFWMRADataObject&) = default;
    SFWMRADataObject& operator=(const SFWMRADataObject&) = default;

    // Each copies one field of the record and answers 0.
#define QDT_SFW_FIELD(getter, Type, field) \
    int getter(Type& value) const         \
    {                                     \
        value = _record.field;            \
        return 0;                         \
    }
    QDT_SFW_FIELD(getSFWCaption, std::string, caption)
    QDT_SFW_FIELD(getSFWElementName, std::string, elementName)
    QDT_SFW_FIELD(getSFWIdentityInfo, std::string, identityInfo)
    QDT_SFW_FIELD(getSFWVersion, std::string, version)
    QDT_SFW_FIELD(getSFWActive, bool, active)
    QDT_SFW_FIELD(getSFWReleaseDate, int64_t, releaseDate)
#undef QDT_SFW_FIELD

private:
    friend class SFWMRA;

    Logger _logger;
    sfwData _record;
};

#endif

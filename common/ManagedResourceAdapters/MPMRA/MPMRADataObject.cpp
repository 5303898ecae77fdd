/*
 * Holds one mpData copy and answers each getter through one of three rules. always gives the field
 * and 0. unlessEmpty and unlessZero give 1 and leave the out-parameter untouched when the field is
 * empty or zero. Product and firmware-family names come from a table keyed by processor kind. The
 * adapter copies whole records in with setMPData, and the three setters overwrite single fields
 * afterwards.
 */
#include "MPMRADataObject.h"

namespace {

// Getter results: Present (0) when the value was written to the out-parameter, Absent (1) when it
// was not.
const int Present = 0;
const int Absent = 1;

struct KindRow {
    mpTypeEnum kind;
    const char* productName;
    const char* firmwareFamily;
};

// Searched linearly by kindRow. A kind with no row, such as mpTypeUnknown or an integer cast to
// mpTypeEnum that matches none, makes kindRow return null.
const KindRow KindTable[] = {
    {mpTypeOther, "Other", "Other"},
    {mpTypeTVE2, "PCI Board-Tessarin Vesperel Edition II (TVE II)", "TQ6"},
    {mpTypePym, "Pym Console (Pym)", "TQ5"},
    {mpTypePym2, "Pym Console 2 (Pym 2)", "TQ7"},
    {mpTypeCorvaneMP, "Corvane Management Processor", "MP"},
    {mpTypeCorvanePym, "Corvane Pym Console (Pym)", "Pym"},
    {mpTypeCorvanePym2, "Corvane Pym Console 2 (Pym 2)", "Pym2"},
    {mpTypeVL100, "Vesperel 100 (VL100)", "Vesperel 100 (VL100)"},
    {mpTypePym3, "Pym Console 3 (Pym 3)", "TQ9"},
    {mpTypePym4, "Pym Console 4 (Pym 4)", "TQ10"},
};

const KindRow* kindRow(mpTypeEnum kind)
{
    for (const KindRow& row : KindTable)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Used for fields where every value, zero or empty included, counts as an answer, so these getters
// never answer Absent.
template <typename T> int always(const T& field, T& out)
{
    out = field;
    return Present;
}

int unlessEmpty(const std::string& field, std::string& out)
{
    if (field.empty())
        return Absent;
    out = field;
    return Present;
}

// Only exactly zero counts as absent, so a date of -1 is still given. The cast writes the field in
// the caller's type, for example the prefix length into an unsigned short.
template <typename Field, typename Out> int unlessZero(Field field, Out& out)
{
    if (field == 0)
        return Absent;
    out = static_cast<Out>(field);
    return Present;
}

// Unlike the other helpers this always writes `out`: with no row it writes "Unknown" and still
// returns Absent, so the caller gets both the text and the result 1.
int kindText(const char* KindRow::*column, mpTypeEnum kind, std::string& out)
{
    const KindRow* row = kindRow(kind);
    out = row ? row->*column : "Unknown";
    return row ? Present : Absent;
}

}  // namespace

MPMRADataObject::MPMRADataObject(Logger& logger)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("MPMRADataObject");
    _logger.info("cxtor()");
}

MPMRADataObject::~MPMRADataObject()
{
    _logger.info("dxtor()");
}

void MPMRADataObject::setMPData(mpData& record)
{
    // Replaces every field, including any a setter changed before, with the adapter's record.
    _data = record;
}

int MPMRADataObject::setMPNICCondition(mpNICCondEnum condition)
{
    _data.mpNICCondition = condition;
    return 0;
}

int MPMRADataObject::setMPFWVer(std::string version)
{
    _data.mpFWVer = std::move(version);
    return 0;
}

int MPMRADataObject::setMPDate(long date)
{
    _data.mpDate = date;
    return 0;
}

int MPMRADataObject::getMPEnabled(mpEnabledEnum& value) const { return always(_data.mpEnabled, value); }
int MPMRADataObject::getMPType(mpTypeEnum& value) const { return always(_data.mpType, value); }
int MPMRADataObject::getMPNICCondition(mpNICCondEnum& value) const { return always(_data.mpNICCondition, value); }
int MPMRADataObject::getMPProtocols(std::vector<mpProtoEnum>& value) const { return always(_data.mpProtocols, value); }
int MPMRADataObject::getMPUID(std::string& value) const { return always(_data.mpUID, value); }
int MPMRADataObject::getMPURL(std::string& value) const { return unlessEmpty(_data.mpURL, value); }
int MPMRADataObject::getMPFWVer(std::string& value) const { return always(_data.mpFWVer, value); }
// Zero is the no-date value that fillDataEmpty and the BMC source write, so records from either
// answer 1 here.
int MPMRADataObject::getMPDate(long& value) const { return unlessZero(_data.mpDate, value); }
int MPMRADataObject::getMPHWVer(unsigned int& value) const { return always<unsigned int>(_data.mpHWVer, value); }
int MPMRADataObject::getMPLicense(mpActivLicenseEnum& value) const { return always(_data.mpLicense, value); }
int MPMRADataObject::getMPLicenseKey(std::string& value) const { return unlessEmpty(_data.mpLicenseKey, value); }
int MPMRADataObject::getMPIPv6Addr(std::string& value) const { return unlessEmpty(_data.mpIPv6Addr, value); }
int MPMRADataObject::getMPIPv6GatewayAddr(std::string& value) const
{
    return unlessEmpty(_data.mpIPv6GatewayAddr, value);
}
int MPMRADataObject::getMPIPv4Addr(std::string& value) const { return unlessEmpty(_data.mpIPv4Addr, value); }
int MPMRADataObject::getMPIPv4SubnetMask(std::string& value) const
{
    return unlessEmpty(_data.mpIPv4SubnetMask, value);
}
int MPMRADataObject::getMPIPv4GatewayAddr(std::string& value) const
{
    return unlessEmpty(_data.mpIPv4GatewayAddr, value);
}
int MPMRADataObject::getMPPermanentAddr(std::string& value) const { return unlessEmpty(_data.mpPermanentAddr, value); }
int MPMRADataObject::getMPHostName(std::string& value) const { return unlessEmpty(_data.mpHostName, value); }

int MPMRADataObject::getMPIPv6SubnetPrefixLength(unsigned short& value) const
{
    return unlessZero(_data.mpIPv6SubnetPrefixLength, value);
}

int MPMRADataObject::getMPProductName(std::string& value) const
{
    return kindText(&KindRow::productName, _data.mpType, value);
}

int MPMRADataObject::getMPFirmwareFamily(std::string& value) const
{
    return kindText(&KindRow::firmwareFamily, _data.mpType, value);
}

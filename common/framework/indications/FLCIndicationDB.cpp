/*
 * Implements the console catalogue on top of QDT::IndicationDB. Each check builds the class table
 * it needs. Console-name lookups go through four parallel static lists, which rebuildConsoleLists
 * refills from getAllRecords while _arrayMutex is held. kindOf first classifies a name. A class
 * name is then checked by an event number read from text. A console name is checked by a
 * whole-text match of its identifier in the lists, and the row of the class found is then fetched.
 * hasIndName records the last classification in a flag, but isValidEvent re-reads the name instead
 * of trusting that flag.
 */
#include "FLCIndicationDB.h"

#include <cctype>
#include <climits>

using QDT::IndDBRec;

// kindOf and getAllRecords read only the first ClassCount (18) entries, so the two trailing empty
// slots are never compared or built into tables.
const char* const FLCIndicationDB::_indicationClassNames[20] = {
    "QDT_FanIndication",
    "QDT_PowerSupplyIndication",
    "QDT_BaseServerIndication",
    "QDT_CPUIndication",
    "QDT_MemoryIndication",
    "QDT_OrbalIndication",
    "QDT_OrbalStorageVolumeIndication",
    "QDT_OrbalDiskDriveIndication",
    "QDT_OrbalStorageEnclosureIndication",
    "QDT_MCARecordLogIndication",
    "QDT_SELRecordLogIndication",
    "QDT_SensorIndication",
    "QDT_ConfigRecordLogIndication",
    "QDT_EthernetIndication",
    "QDT_MPIndication",
    "QDT_FCHBAIndication",
    "QDT_SCSIIndication",
    "QDT_SCInstallerIndication",
    "",
    "",
};

const char* const FLCIndicationDB::_WBEMProviderNames[WBEMProviderNameCount] = {
    "QK_Cooling",
    "QK_Power",
    "QK_Consolidated_Status",
    "QK_WBEM",
    "QK_Server",
    "QK_Test",
    "QK_Recovery",
    "QK_POST",
    "QK_Processor",
    "QK_Memory",
    "QK_Orbal",
    "QK_Temperature",
    "QK_Sensor",
    "QK_Configuration_Record_Log",
    "QK_Ethernet",
    "QK_SAS",
    "QK_SAS_HBA",
    "QK_Consolidated_Status",
    "QK_Fibre_Channel",
    "QK_SCSI",
    "QK_SEL_Record_Log",
    "QK_SC_Installer",
};

std::vector<std::string> FLCIndicationDB::_providerNameArray;
std::vector<int> FLCIndicationDB::_eventIDArray;
std::vector<std::string> FLCIndicationDB::_WBEMProviderNameArray;
std::vector<std::string> FLCIndicationDB::_WBEMEventIDArray;
std::mutex FLCIndicationDB::_arrayMutex;
// Atomic because hasIndName may store to it from several threads at once.
std::atomic<bool> FLCIndicationDB::_isWBEMProviderName{false};

namespace {

enum class NameKind { Unknown, IndicationClass, ConsoleProvider };

// Class names are tried before console names, so a name in both lists would count as a class; the
// empty name is refused before either loop.
NameKind kindOf(const std::string& name)
{
    if (name.empty())
        return NameKind::Unknown;
    for (int i = 0; i < FLCIndicationDB::ClassCount; ++i) {
        if (name == FLCIndicationDB::_indicationClassNames[i])
            return NameKind::IndicationClass;
    }
    for (const char* consoleName : FLCIndicationDB::_WBEMProviderNames) {
        if (name == consoleName)
            return NameKind::ConsoleProvider;
    }
    return NameKind::Unknown;
}

// As atoi reads a number (leading white space, a sign, digits; 0 without
// digits), but a number beyond int is held at its end instead of wrapping.
int eventNumberOf(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping once the value passes INT_MAX + 1 keeps the long long from overflowing on long
        // digit runs; "99999999999999999999" stops after ten digits at 9999999999 and returns
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Called with FLCIndicationDB::_arrayMutex held.
void rebuildConsoleLists()
{
    // Clearing first makes each call a rebuild rather than an append; the four lists stay parallel
    // because each record pushes exactly once onto each, in getAllRecords order.
    FLCIndicationDB::_providerNameArray.clear();
    FLCIndicationDB::_eventIDArray.clear();
    FLCIndicationDB::_WBEMProviderNameArray.clear();
    FLCIndicationDB::_WBEMEventIDArray.clear();
    std::vector<IndDBRec> records;
    FLCIndicationDB::getAllRecords(records);
    for (const IndDBRec& record : records) {
        std::string consoleName = record.getWBEMProviderName();
        // Blanks become underscores so the names match the _WBEMProviderNames spelling callers
        // pass; a row naming "QK Configuration Record Log" is found as
        // "QK_Configuration_Record_Log".
        FLCIndicationDB::replaceSpace(consoleName);
        FLCIndicationDB::_providerNameArray.push_back(record.getProviderName());
        FLCIndicationDB::_eventIDArray.push_back(record.getEventID());
        FLCIndicationDB::_WBEMProviderNameArray.push_back(consoleName);
        FLCIndicationDB::_WBEMEventIDArray.push_back(record.getWBEMEventID());
    }
}

// Called with FLCIndicationDB::_arrayMutex held.
bool findConsoleEvent(const std::string& wbemProviderName, const std::string& wbemEventID,
                      std::string& indicationClass, int& eventID)
{
    const std::vector<std::string>& names = FLCIndicationDB::_WBEMProviderNameArray;
    // Linear scan where the first match wins: when several classes file the same console pair, the
    // class earliest in table order is reported.
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k] == wbemProviderName && FLCIndicationDB::_WBEMEventIDArray[k] == wbemEventID) {
            indicationClass = FLCIndicationDB::_providerNameArray[k];
            eventID = FLCIndicationDB::_eventIDArray[k];
            return true;
        }
    }
    return false;
}

}  // namespace

FLCIndicationDB::FLCIndicationDB(Logger& logger, const std::string& indicationClass)
    : IndicationDB(logger, indicationClass)
{
}

Logger& FLCIndicationDB::libraryLogger()
{
    // A function-local static, so it is built once on first use, and the language makes that
    // construction thread-safe.
    static Logger silent;
    return silent;
}

bool FLCIndicationDB::hasEvent(int eventID) const
{
    IndDBRec unused;
    return hasEvent(eventID, unused);
}

bool FLCIndicationDB::hasEvent(int eventID, IndDBRec& out) const
{
    // Event numbers of 0 and below are refused before the scan, so placeholder rows with event 0
    // never count as events.
    if (eventID <= 0)
        return false;
    for (const IndDBRec& record : _records) {
        if (record.getEventID() == eventID) {
            out = record;
            return true;
        }
    }
    return false;
}

bool FLCIndicationDB::getAllRecords(std::vector<IndDBRec>& records)
{
    records.clear();
    for (int i = 0; i < ClassCount; ++i) {
        // Each class table is built afresh on the silent logger, so the rows reflect whatever
        // machine type is current at the call.
        const FLCIndicationDB table(libraryLogger(), _indicationClassNames[i]);
        for (const IndDBRec& record : table._records) {
            if (record.getEventID() > 0)
                records.push_back(record);
        }
    }
    return true;
}

bool FLCIndicationDB::hasIndName(const std::string& name)
{
    switch (kindOf(name)) {
    case NameKind::IndicationClass:
        _isWBEMProviderName.store(false);
        return true;
    case NameKind::ConsoleProvider:
        _isWBEMProviderName.store(true);
        return true;
    case NameKind::Unknown:
        break;
    }
    return false;
}

void FLCIndicationDB::replaceSpace(std::string& text)
{
    for (char& c : text) {
        if (c == ' ')
            c = '_';
    }
}

void FLCIndicationDB::getProNameEventIDArray()
{
    std::lock_guard<std::mutex> lock(_arrayMutex);
    rebuildConsoleLists();
}

bool findProNameByWBEMProName(const std::string& wbemProviderName, std::string& wbemEventID,
                              std::string& indicationClass, int& eventID)
{
    std::lock_guard<std::mutex> lock(FLCIndicationDB::_arrayMutex);
    return findConsoleEvent(wbemProviderName, wbemEventID, indicationClass, eventID);
}

bool FLCIndicationDB::isValidEvent(const std::string& name, std::string& eventText, IndDBRec& out)
{
    if (!hasIndName(name))
        return false;
    // The kind is read from the name again, not from the flag, which another
    // thread may have set since.
    if (kindOf(name) == NameKind::IndicationClass)
        return FLCIndicationDB(libraryLogger(), name).hasEvent(eventNumberOf(eventText), out);

    std::string indicationClass;
    int eventID = 0;
    {
        std::lock_guard<std::mutex> lock(_arrayMutex);
        // The rebuild and the search share one lock hold, so a concurrent getProNameEventIDArray
        // cannot clear the lists between them.
        rebuildConsoleLists();
        if (!findConsoleEvent(name, eventText, indicationClass, eventID))
            return false;
    }
    // A zero from getRecord counts as found; the class here comes from the lists, so it is one of
    // the eighteen.
    return QDT::IndicationDB(libraryLogger(), indicationClass).getRecord(eventID, out) == 0;
}

bool FLCIndicationDB::isValidEvent(const std::string& indicationClass, int eventID)
{
    if (!hasIndName(indicationClass))
        return false;
    return FLCIndicationDB(libraryLogger(), indicationClass).hasEvent(eventID);
}

bool FLCIndicationDB::getINDBRecord(const std::string& indicationClass, int eventID, IndDBRec& out)
{
    // The catalogue check comes first, so a class outside the eighteen is refused even if
    // IndicationDB could build its table.
    if (!isValidEvent(indicationClass, eventID))
        return false;
    return FLCIndicationDB(libraryLogger(), indicationClass).getRecord(eventID, out) == 0;
}

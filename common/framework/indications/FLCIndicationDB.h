// The management console's catalogue of events. The console files every
// event under a console provider name and a console event identifier (the
// WBEMProviderName and WBEMEventID of its row); the catalogue spans the event
// tables of eighteen indication classes and answers whether a name is a
// catalogued class or console provider, whether an event exists (by class and
// number, or by console name and identifier), lists every event and copies
// rows out.
//
// Every check builds the event tables it needs afresh, for the running
// machine type; nothing is cached but the console lists below and the flag.
// Any thread may call any operation.
#ifndef QDT_INDICATIONS_FLCINDICATIONDB_H
#define QDT_INDICATIONS_FLCINDICATIONDB_H

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "IndicationDB.h"

class FLCIndicationDB : public QDT::IndicationDB {
public:
    // The event table of one class, as QDT::IndicationDB builds it.
    FLCIndicationDB(Logger& logger, const std::string& indicationClass);

    // Whether a row of this table has that event number (above 0); the first
    // such row is copied out, which is untouched otherwise.
    bool hasEvent(int eventID) const;
    bool hasEvent(int eventID, QDT::IndDBRec& out) const;

    static constexpr int ClassCount = 18;
    static constexpr int WBEMProviderNameCount = 22;
    // Slots 18 and 19 are empty; SAS is not catalogued although it has rows.
    static const char* const _indicationClassNames[20];
    // Console names with underscores for the table's blanks; not parallel to
    // the classes (slots 2 and 17 hold the same name).
    static const char* const _WBEMProviderNames[WBEMProviderNameCount];

    // The namespace simulated alerts are built in, and the marker that asks
    // for them ("/tmp/QDT.Simulate", in the framework's marker directory).
    static constexpr const char* NameSpace = "root/qkz";
    static constexpr const char* SimulateMarkerName = "QDT.Simulate";

    // The logger the static operations build their tables on: made by the
    // default constructor, it writes nowhere.
    static Logger& libraryLogger();

    // Empties the list, then appends every row with an event number above 0
    // of the eighteen classes, class by class in table order. Always true.
    static bool getAllRecords(std::vector<QDT::IndDBRec>& records);

    // Whether the name is a catalogued class or console provider name (whole,
    // case-sensitive); when it is, _isWBEMProviderName says which.
    static bool hasIndName(const std::string& name);

    // Every blank becomes an underscore.
    static void replaceSpace(std::string& text);

    // Rebuilds the four console lists from the tables of the eighteen classes.
    static void getProNameEventIDArray();

    // Whether the event exists: by class name and the event number read from
    // the text as atoi does ("8", " 8", "8abc"), or by console provider name
    // and console event identifier (the first class that files it). On
    // success the row is copied out, which is untouched otherwise.
    static bool isValidEvent(const std::string& name, std::string& eventText, QDT::IndDBRec& out);
    // Whether the class is catalogued and its table has that event.
    static bool isValidEvent(const std::string& indicationClass, int eventID);
    // The row of a catalogued class's event; the row out is untouched when refused.
    static bool getINDBRecord(const std::string& indicationClass, int eventID, QDT::IndDBRec& out);

    // The console lists, parallel (entry k of each is the same event), built
    // by getProNameEventIDArray and empty until then. Hold _arrayMutex while
    // reading them.
    static std::vector<std::string> _providerNameArray;      // class name
    static std::vector<int> _eventIDArray;                   // event number
    static std::vector<std::string> _WBEMProviderNameArray;  // console name, blanks as underscores
    static std::vector<std::string> _WBEMEventIDArray;       // console event identifier
    static std::mutex _arrayMutex;

    // What hasIndName last recognised: a console provider name (true) or a
    // class name (false). False at load.
    static std::atomic<bool> _isWBEMProviderName;
};

// Looks a console event up in the console lists as they stand: at the first
// entry with both texts equal, gives its class and event number. False with
// the outputs untouched when there is none (also before the lists are built).
bool findProNameByWBEMProName(const std::string& wbemProviderName, std::string& wbemEventID,
                              std::string& indicationClass, int& eventID);

#endif

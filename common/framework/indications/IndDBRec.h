// One event definition of the event table: the perceived severity, texts,
// categories, CIM alert type and probable cause of an alert, and the console
// provider name and event identifier under which the management console files
// it. A plain value; filled by a constructor or by assignment.
#ifndef QDT_INDICATIONS_INDDBREC_H
#define QDT_INDICATIONS_INDDBREC_H

#include <string>

namespace QDT {

class IndDBRec {
public:
    // Every text empty, ProviderName "NONE", every number 0.
    IndDBRec();
    IndDBRec(const std::string& providerName, int eventID, const std::string& wbemProviderName,
             const std::string& wbemEventID, int severity, const std::string& description,
             const std::string& summary, unsigned eventCategory, unsigned eventSubCategory,
             const std::string& eventTitle, unsigned short alertType, const std::string& reservedText1,
             const std::string& reservedText2, unsigned short probableCause,
             const std::string& probableCauseDescription, const std::string& recommendedActions);

    std::string getProviderName() const { return ProviderName; }
    int getEventID() const { return EventID; }
    std::string getWBEMProviderName() const { return WBEMProviderName; }
    std::string getWBEMEventID() const { return WBEMEventID; }
    int getSeverity() const { return Severity; }
    std::string getDescription() const { return Description; }
    std::string getSummary() const { return Summary; }
    unsigned getEventCategory() const { return EventCategory; }
    unsigned getEventSubCategory() const { return EventSubCategory; }
    // What a sender of a consolidated-status row passes as OtherEventCategory.
    std::string getEventTitle() const { return EventTitle; }
    unsigned short getAlertType() const { return AlertType; }
    unsigned short getProbableCause() const { return ProbableCause; }
    std::string getProbableCauseDescription() const { return ProbableCauseDescription; }
    std::string getRecommendedActions() const { return RecommendedActions; }

private:
    // The indication class the table was built for; "NONE" in a placeholder row.
    std::string ProviderName;
    int EventID = 0;
    std::string WBEMProviderName;
    // Decimal digits; not always the event number.
    std::string WBEMEventID;
    // CIM PerceivedSeverity, 2 (Information) to 7 (Fatal).
    int Severity = 0;
    std::string Description;
    std::string Summary;
    unsigned EventCategory = 0;
    unsigned EventSubCategory = 0;
    // Nothing reads the two reserved texts; they travel with the row.
    std::string EventTitle;
    unsigned short AlertType = 0;
    std::string ReservedText1;
    std::string ReservedText2;
    unsigned short ProbableCause = 0;
    std::string ProbableCauseDescription;
    std::string RecommendedActions;
};

}  // namespace QDT

#endif

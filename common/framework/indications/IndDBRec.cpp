/*
 * Builds event-table rows: the default constructor names the provider "NONE" and leaves every
 * number at its in-class 0 and every text empty, while the full constructor copies each argument
 * into the field of the same name, including the two reserved texts that no getter returns.
 */
#include "IndDBRec.h"

namespace QDT {

IndDBRec::IndDBRec() : ProviderName("NONE") {}

// Parameters follow the field order, so rows from a table are passed positionally.
IndDBRec::IndDBRec(const std::string& providerName, int eventID, const std::string& wbemProviderName,
                   const std::string& wbemEventID, int severity, const std::string& description,
                   const std::string& summary, unsigned eventCategory, unsigned eventSubCategory,
                   const std::string& eventTitle, unsigned short alertType, const std::string& reservedText1,
                   const std::string& reservedText2, unsigned short probableCause,
                   const std::string& probableCauseDescription, const std::string& recommendedActions)
    : ProviderName(providerName),
      EventID(eventID),
      WBEMProviderName(wbemProviderName),
      WBEMEventID(wbemEventID),
      Severity(severity),
      Description(description),
      Summary(summary),
      EventCategory(eventCategory),
      EventSubCategory(eventSubCategory),
      EventTitle(eventTitle),
      AlertType(alertType),
      ReservedText1(reservedText1),
      ReservedText2(reservedText2),
      ProbableCause(probableCause),
      ProbableCauseDescription(probableCauseDescription),
      RecommendedActions(recommendedActions)
{
}

}  // namespace QDT

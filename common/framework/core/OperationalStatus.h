// The CIM OperationalStatus values and the rule that folds the statuses of
// several members into one overall (worst) status.
#ifndef QDT_FRAMEWORK_OPERATIONALSTATUS_H
#define QDT_FRAMEWORK_OPERATIONALSTATUS_H

#include <string>

namespace QDT {

enum operationalStatus : int {
    OpStatusUnknown = 0,
    OpStatusOther = 1,
    OpStatusOK = 2,
    OpStatusDegraded = 3,
    OpStatusStressed = 4,
    OpStatusPredictedFailure = 5,
    OpStatusError = 6,
    OpStatusNonRecoverableError = 7,
    OpStatusStarting = 8,
    OpStatusStopping = 9,
    OpStatusStopped = 10,
    OpStatusInService = 11,
    OpStatusNoContact = 12,
    OpStatusLostCommunication = 13,
    OpStatusAborted = 14,
    OpStatusDormant = 15,
    OpStatusSupportingEntityInError = 16,
    OpStatusCompleted = 17,
    OpStatusPowerMode = 18,
};

// "Predicted failure", ...; "Unknown operationalStatus value <n>" outside 0..18.
std::string opstatusToString(operationalStatus value);
// 0..18 unchanged, anything else Unknown.
operationalStatus opstatusFromUint16(unsigned short value);
// The running worst value once `next` has been seen.
operationalStatus updateWorst(operationalStatus current, operationalStatus next);

}  // namespace QDT

#endif

// Values the Ethernet team adapter reports for a bonding team and its
// members: the numbers of the CIM value maps the provider publishes (member
// roles, redundancy status, capabilities), and the kernel's bonding mode
// numbers, so they pass through unchanged.
#ifndef ETHERNET_TEAM_ENUMS_H
#define ETHERNET_TEAM_ENUMS_H

enum EthTeamCapabilityEnum : int {
    ethTeamCapabilityWakeOnLan = 3,
    ethTeamCapabilityFailOver = 4,
    ethTeamCapabilityLoadBalancing = 5,
};

enum EthTeamMemberRoleEnum : int {
    ethTeamMemberRoleUnknown = 0,
    ethTeamMemberRoleNone = 1,  // a member without link
    ethTeamMemberRoleTransmitReceive = 1000,
    ethTeamMemberRoleTransmitOnly = 1001,
    ethTeamMemberRoleSpare = 1002,
};

// The number the kernel prints after the mode's name in "bonding/mode".
enum EthTeamModeEnum : int {
    ethTeamModeBalanceRoundRobin = 0,
    ethTeamModeActiveBackup = 1,
    ethTeamModeBalanceXor = 2,
    ethTeamModeBroadcast = 3,
    ethTeamMode8023ad = 4,
    ethTeamModeBalanceTlb = 5,
    ethTeamModeBalanceAlb = 6,
    ethTeamModeNotSet = 255,
};

enum EthTeamRedundancyStatusEnum : int {
    ethTeamRedundancyUnknown = 0,  // not yet read
    ethTeamRedundancyFull = 2,
    ethTeamRedundancyDegraded = 3,
    ethTeamRedundancyLost = 4,
    ethTeamRedundancyOverallFailure = 5,
};

#endif

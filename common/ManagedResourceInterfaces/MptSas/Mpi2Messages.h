/* Message, reply and configuration-page layouts of the Fusion-MPT 2 message
 * interface that this library sends through the control device. Fields are
 * little-endian as the firmware writes them; the host is x86-64, so they are
 * read directly. 64-bit firmware values are split in two 32-bit halves because
 * the firmware aligns them on 4 bytes only. */
#ifndef QDT_MPI2_MESSAGES_H
#define QDT_MPI2_MESSAGES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Message functions. */
#define MPI2_FUNCTION_SCSI_IO_REQUEST 0x00
#define MPI2_FUNCTION_IOC_FACTS 0x03
#define MPI2_FUNCTION_CONFIG 0x04
#define MPI2_FUNCTION_PORT_FACTS 0x05
#define MPI2_FUNCTION_RAID_SCSI_IO_PASSTHROUGH 0x16

/* IOCStatus values; the top bit only says that log information is present. */
#define MPI2_IOCSTATUS_MASK 0x7FFF
#define MPI2_IOCSTATUS_SUCCESS 0x00
#define MPI2_IOCSTATUS_BUSY 0x02
#define MPI2_IOCSTATUS_CONFIG_INVALID_DATA 0x23
#define MPI2_IOCSTATUS_SCSI_DEVICE_NOT_THERE 0x43
#define MPI2_IOCSTATUS_SCSI_DATA_UNDERRUN 0x45
#define MPI2_IOCSTATUS_SCSI_RESIDUAL_MISMATCH 0x49
#define MPI2_IOCSTATUS_SCSI_IOC_TERMINATED 0x4B

/* SCSI status bytes the SCSI IO engine reacts to. */
#define MPI2_SCSI_STATUS_GOOD 0x00
#define MPI2_SCSI_STATUS_CHECK_CONDITION 0x02
#define MPI2_SCSI_STATUS_BUSY 0x08
#define MPI2_SCSI_STATUS_TASK_SET_FULL 0x28

/* Configuration actions, page types and attributes. */
#define MPI2_CONFIG_ACTION_PAGE_HEADER 0x00
#define MPI2_CONFIG_ACTION_PAGE_READ_CURRENT 0x01
#define MPI2_CONFIG_ACTION_PAGE_READ_NVRAM 0x06
#define MPI2_CONFIG_PAGETYPE_MANUFACTURING 0x09
#define MPI2_CONFIG_PAGETYPE_EXTENDED 0x0F
#define MPI2_CONFIG_PAGETYPE_MASK 0x0F
#define MPI2_CONFIG_PAGEATTR_MASK 0xF0
#define MPI2_CONFIG_PAGEATTR_PERSISTENT 0x20
#define MPI2_CONFIG_EXTPAGETYPE_SAS_IO_UNIT 0x10
#define MPI2_CONFIG_EXTPAGETYPE_SAS_DEVICE 0x12
#define MPI2_CONFIG_EXTPAGETYPE_SAS_PHY 0x13

/* Page-address forms used here: SAS device pages by "next handle after",
 * SAS PHY pages by phy number (both form 0, the handle or phy in the low bits). */
#define MPI2_SAS_DEVICE_PGAD_FORM_GET_NEXT_HANDLE 0x00000000
#define MPI2_SAS_PHY_PGAD_FORM_PHY_NUMBER 0x00000000
#define MPI2_SAS_DEVICE_HANDLE_FIRST 0xFFFF

/* SAS device information bits kept in the drive record. */
#define MPI2_SAS_DEVICE_INFO_SATA_DEVICE 0x00000080
#define MPI2_SAS_DEVICE_INFO_SMP_TARGET 0x00000100
#define MPI2_SAS_DEVICE_INFO_STP_TARGET 0x00000200
#define MPI2_SAS_DEVICE_INFO_SSP_TARGET 0x00000400
#define MPI2_SAS_DEVICE_INFO_TARGET_MASK 0x00000780

/* SCSI IO request fields. */
#define MPI2_SCSIIO_CONTROL_READ 0x02000000
#define MPI2_SCSIIO_SGL_OFFSET_WORDS 24

typedef struct mpi2_u64 {
    uint32_t Low;
    uint32_t High;
} mpi2_u64_t;

/* IOC Facts and Port Facts requests: a bare 12-byte header. */
typedef struct mpi2_facts_request {
    uint16_t Reserved1;
    uint8_t ChainOffset;
    uint8_t Function;
    uint16_t Reserved2;
    uint8_t PortNumber;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved3;
} mpi2_facts_request_t;

typedef struct mpi2_ioc_facts_reply {
    uint16_t MsgVersion;
    uint8_t MsgLength;
    uint8_t Function;
    uint16_t HeaderVersion;
    uint8_t IOCNumber;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved1;
    uint16_t IOCExceptions;
    uint16_t IOCStatus;
    uint32_t IOCLogInfo;
    uint8_t MaxChainDepth;
    uint8_t WhoInit;
    uint8_t NumberOfPorts;
    uint8_t MaxMSIxVectors;
    uint16_t RequestCredit;
    uint16_t ProductID;
    uint32_t IOCCapabilities;
    uint32_t FWVersion; /* major in the most significant byte */
    uint16_t IOCRequestFrameSize;
    uint16_t Reserved3;
    uint16_t MaxInitiators;
    uint16_t MaxTargets;
    uint16_t MaxSasExpanders;
    uint16_t MaxEnclosures;
    uint16_t ProtocolFlags;
    uint16_t HighPriorityCredit;
    uint16_t MaxReplyDescriptorPostQueueDepth;
    uint8_t ReplyFrameSize;
    uint8_t MaxVolumes;
    uint16_t MaxDevHandle;
    uint16_t MaxPersistentEntries;
    uint16_t MinDevHandle;
    uint16_t Reserved4;
} mpi2_ioc_facts_reply_t;

typedef struct mpi2_port_facts_reply {
    uint16_t Reserved1;
    uint8_t MsgLength;
    uint8_t Function;
    uint16_t Reserved2;
    uint8_t PortNumber;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved3;
    uint16_t Reserved4;
    uint16_t IOCStatus;
    uint32_t IOCLogInfo;
    uint8_t Reserved5;
    uint8_t PortType;
    uint16_t Reserved6;
    uint16_t MaxPostedCmdBuffers;
    uint16_t Reserved7;
} mpi2_port_facts_reply_t;

typedef struct mpi2_config_page_header {
    uint8_t PageVersion;
    uint8_t PageLength; /* in 32-bit words */
    uint8_t PageNumber;
    uint8_t PageType;   /* attribute in the high nibble, type in the low */
} mpi2_config_page_header_t;

typedef struct mpi2_config_extended_page_header {
    uint8_t PageVersion;
    uint8_t Reserved1;
    uint8_t PageNumber;
    uint8_t PageType;
    uint16_t ExtPageLength; /* in 32-bit words */
    uint8_t ExtPageType;
    uint8_t Reserved2;
} mpi2_config_extended_page_header_t;

/* Config request up to its page-buffer scatter element, which the driver
 * writes behind the message. */
typedef struct mpi2_config_request {
    uint8_t Action;
    uint8_t SGLFlags;
    uint8_t ChainOffset;
    uint8_t Function;
    uint16_t ExtPageLength;
    uint8_t ExtPageType;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved1;
    uint32_t Reserved2[2];
    mpi2_config_page_header_t Header;
    uint32_t PageAddress;
} mpi2_config_request_t;

typedef struct mpi2_config_reply {
    uint8_t Action;
    uint8_t SGLFlags;
    uint8_t MsgLength;
    uint8_t Function;
    uint16_t ExtPageLength;
    uint8_t ExtPageType;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved1;
    uint16_t Reserved2;
    uint16_t IOCStatus;
    uint32_t IOCLogInfo;
    mpi2_config_page_header_t Header;
} mpi2_config_reply_t;

/* SCSI IO request up to its scatter list (96 bytes). */
typedef struct mpi2_scsi_io_request {
    uint16_t DevHandle;
    uint8_t ChainOffset;
    uint8_t Function;
    uint16_t Reserved1;
    uint8_t Reserved2;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved3;
    uint32_t SenseBufferLowAddress;
    uint16_t SGLFlags;
    uint8_t SenseBufferLength;
    uint8_t Reserved4;
    uint8_t SGLOffset0;
    uint8_t SGLOffset1;
    uint8_t SGLOffset2;
    uint8_t SGLOffset3;
    uint32_t SkipCount;
    uint32_t DataLength;
    uint32_t BidirectionalDataLength;
    uint16_t IoFlags;
    uint16_t EEDPFlags;
    uint32_t EEDPBlockSize;
    uint32_t SecondaryReferenceTag;
    uint16_t SecondaryApplicationTag;
    uint16_t ApplicationTagTranslationMask;
    uint8_t LUN[8];
    uint32_t Control;
    uint8_t CDB[32];
} mpi2_scsi_io_request_t;

typedef struct mpi2_scsi_io_reply {
    uint16_t DevHandle;
    uint8_t MsgLength;
    uint8_t Function;
    uint16_t Reserved1;
    uint8_t Reserved2;
    uint8_t MsgFlags;
    uint8_t VP_ID;
    uint8_t VF_ID;
    uint16_t Reserved3;
    uint8_t SCSIStatus;
    uint8_t SCSIState;
    uint16_t IOCStatus;
    uint32_t IOCLogInfo;
    uint32_t TransferCount;
    uint32_t SenseCount;
    uint32_t ResponseInfo;
    uint16_t TaskTag;
    uint16_t Reserved4;
    uint32_t BidirectionalTransferCount;
    uint32_t EEDPErrorOffset;
    uint32_t Reserved5;
} mpi2_scsi_io_reply_t;

typedef struct mpi2_manufacturing_page0 {
    mpi2_config_page_header_t Header;
    uint8_t ChipName[16];
    uint8_t ChipRevision[8];
    uint8_t BoardName[16];
    uint8_t BoardAssembly[16];
    uint8_t BoardTracerNumber[16]; /* the board's serial number */
} mpi2_manufacturing_page0_t;

typedef struct mpi2_sas_io_unit0_phy_data {
    uint8_t Port;
    uint8_t PortFlags;
    uint8_t PhyFlags;
    uint8_t NegotiatedLinkRate;
    uint32_t ControllerPhyDeviceInfo;
    uint16_t AttachedDevHandle;
    uint16_t ControllerDevHandle;
    uint32_t DiscoveryStatus;
    uint32_t Reserved;
} mpi2_sas_io_unit0_phy_data_t;

/* SAS IO unit page 0: a 16-byte head, then NumPhys phy entries. */
typedef struct mpi2_sas_io_unit_page0 {
    mpi2_config_extended_page_header_t Header;
    uint32_t Reserved1;
    uint8_t NumPhys;
    uint8_t Reserved2;
    uint16_t Reserved3;
    mpi2_sas_io_unit0_phy_data_t PhyData[1];
} mpi2_sas_io_unit_page0_t;
#define MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE 16

typedef struct mpi2_sas_phy_page0 {
    mpi2_config_extended_page_header_t Header;
    uint16_t OwnerDevHandle;
    uint16_t Reserved1;
    uint16_t AttachedDevHandle;
    uint8_t AttachedPhyIdentifier;
    uint8_t Reserved2;
    uint32_t AttachedPhyInfo;
    uint8_t ProgrammedLinkRate;
    uint8_t HwLinkRate;
    uint8_t ChangeCount;
    uint8_t Flags;
    uint32_t PhyInfo;
    uint8_t NegotiatedLinkRate;
    uint8_t Reserved3;
    uint16_t Reserved4;
} mpi2_sas_phy_page0_t;

typedef struct mpi2_sas_device_page0 {
    mpi2_config_extended_page_header_t Header;
    uint16_t Slot;
    uint16_t EnclosureHandle;
    mpi2_u64_t SASAddress;
    uint16_t ParentDevHandle;
    uint8_t PhyNum;
    uint8_t AccessStatus;
    uint16_t DevHandle;
    uint8_t AttachedPhyIdentifier;
    uint8_t ZoneGroup;
    uint32_t DeviceInfo;
    uint16_t Flags;
    uint8_t PhysicalPort;
    uint8_t MaxPortConnections;
    mpi2_u64_t DeviceName;
    uint8_t PortGroups;
    uint8_t DmaGroup;
    uint8_t ControlGroup;
    uint8_t Reserved1;
    uint32_t Reserved2;
    uint32_t Reserved3;
} mpi2_sas_device_page0_t;

#ifdef __cplusplus
}
#endif

#endif

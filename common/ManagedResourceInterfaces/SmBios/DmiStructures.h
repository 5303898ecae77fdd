// Every structure class of the reader, for users that take several of them.
#ifndef QDT_DMI_STRUCTURES_H
#define QDT_DMI_STRUCTURES_H

#include "DmiBaseBoard.h"
#include "DmiBios.h"
#include "DmiCache.h"
#include "DmiChassis.h"
#include "DmiElement.h"
#include "DmiMemoryArrayMappedAddress.h"
#include "DmiMemoryDevice.h"
#include "DmiMemoryDeviceMappedAddress.h"
#include "DmiNameOnlyElements.h"
#include "DmiOemStrings.h"
#include "DmiPhysMemoryArray.h"
#include "DmiProcessor.h"
#include "DmiQKZBladePortMap.h"
#include "DmiQKZCPUInfo.h"
#include "DmiQKZCRU64Info.h"
#include "DmiQKZDIMMLocation.h"
#include "DmiQKZMacInfo.h"
#include "DmiQKZPowerSupplyInfo.h"
#include "DmiQKZRackLocation.h"
#include "DmiQKZRedundantROM.h"
#include "DmiQKZServerSystemId.h"
#include "DmiQKZTPMStatus.h"
#include "DmiQKZVirtualID.h"
#include "DmiSystem.h"
#include "DmiSystemPowerSupply.h"
#include "DmiSystemSlot.h"

#endif

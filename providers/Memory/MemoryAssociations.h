// The memory plug-in's associations with the computer system, the chassis,
// the memory collection and the redundancy sets. Each is declared by its
// shape; the first end is the first one given to the constructor:
//
//   new QDT_SystemMemory(QDTUtil::getComputerSystemPath, memory);
//   new QDT_RealizesMemoryModule(module, memory);
#ifndef QDT_MEMORY_MEMORYASSOCIATIONS_H
#define QDT_MEMORY_MEMORYASSOCIATIONS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (computer system, system memory)
extern const AssociationShape SystemMemoryShape;
using QDT_SystemMemory = Association<SystemMemoryShape>;

// (memory module, system memory); its keys name the system memory first
extern const AssociationShape RealizesMemoryModuleShape;
using QDT_RealizesMemoryModule = Association<RealizesMemoryModuleShape>;

// (computer system, memory collection)
extern const AssociationShape HostedMemoryCollectionShape;
using QDT_HostedMemoryCollection = Association<HostedMemoryCollectionShape>;

// (computer system, redundancy set)
extern const AssociationShape HostedMemoryRedundancySetShape;
using QDT_HostedMemoryRedundancySet = Association<HostedMemoryRedundancySetShape>;

// (memory collection, memory board or module)
extern const AssociationShape MemberOfMemoryCollectionShape;
using QDT_MemberOfMemoryCollection = Association<MemberOfMemoryCollectionShape>;

// (redundancy set, memory board)
extern const AssociationShape MemberOfMemoryRedundancySetShape;
using QDT_MemberOfMemoryRedundancySet = Association<MemberOfMemoryRedundancySetShape>;

// (chassis, memory board)
extern const AssociationShape SystemMemoryBoardShape;
using QDT_SystemMemoryBoard = Association<SystemMemoryBoardShape>;

// (chassis, memory-board slot)
extern const AssociationShape SystemMemoryBoardSlotShape;
using QDT_SystemMemoryBoardSlot = Association<SystemMemoryBoardSlotShape>;

// (chassis, memory module)
extern const AssociationShape SystemMemoryModuleShape;
using QDT_SystemMemoryModule = Association<SystemMemoryModuleShape>;

// (chassis, memory-module slot); registered, never built
extern const AssociationShape SystemMemoryModuleSlotShape;
using QDT_SystemMemoryModuleSlot = Association<SystemMemoryModuleSlotShape>;

// (memory-board slot, memory board)
extern const AssociationShape MemoryBoardInSlotShape;
using QDT_MemoryBoardInSlot = Association<MemoryBoardInSlotShape>;

// (memory-module slot, memory module)
extern const AssociationShape MemoryModuleInSlotShape;
using QDT_MemoryModuleInSlot = Association<MemoryModuleInSlotShape>;

// (memory board, memory-module slot)
extern const AssociationShape MemoryModuleSlotOnBoardShape;
using QDT_MemoryModuleSlotOnBoard = Association<MemoryModuleSlotOnBoardShape>;

// (memory-module slot, its location); its keys name the location first
extern const AssociationShape MemoryModuleSlotElementLocationShape;
using QDT_MemoryModuleSlotElementLocation = Association<MemoryModuleSlotElementLocationShape>;

// (memory-board slot, its location); its keys name the location first
extern const AssociationShape MemoryBoardSlotElementLocationShape;
using QDT_MemoryBoardSlotElementLocation = Association<MemoryBoardSlotElementLocationShape>;

}  // namespace QDT

#endif

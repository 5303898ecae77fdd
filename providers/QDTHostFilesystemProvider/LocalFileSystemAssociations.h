// The two associations of a mounted file system: to the disk it resides on,
// and to the computer system (served by the base-server provider) that hosts it.
#ifndef QDT_HOSTFILESYSTEM_LOCALFILESYSTEMASSOCIATIONS_H
#define QDT_HOSTFILESYSTEM_LOCALFILESYSTEMASSOCIATIONS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (disk, file system)
extern const AssociationShape LocalFSResidesOnExtentShape;
using QDT_LocalFSResidesOnExtent = Association<LocalFSResidesOnExtentShape>;

// (computer system, file system)
extern const AssociationShape HostedLocalFileSystemShape;
using QDT_HostedLocalFileSystem = Association<HostedLocalFileSystemShape>;

}  // namespace QDT

#endif

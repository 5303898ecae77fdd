/*
 * Defines the shapes of the two file-system associations: each names its class and the roles of
 * its two ends.
 */
#include "LocalFileSystemAssociations.h"

#include "HostFilesystemConstants.h"

namespace QDT {

const AssociationShape LocalFSResidesOnExtentShape(LocalFSResidesOnExtentClassName, "Antecedent", "Dependent");
const AssociationShape HostedLocalFileSystemShape(HostedLocalFileSystemClassName, "GroupComponent", "PartComponent");

}  // namespace QDT

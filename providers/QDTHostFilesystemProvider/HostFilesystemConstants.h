// Names the host file-system plug-in answers to and serves.
#ifndef QDT_HOSTFILESYSTEM_HOSTFILESYSTEMCONSTANTS_H
#define QDT_HOSTFILESYSTEM_HOSTFILESYSTEMCONSTANTS_H

namespace QDT {

// The name plainProvider registers the plug-in's one provider under.
static const char* const HostFilesystemProviderName = "QDTHostFilesystem";
static const char* const HostFilesystemNameSpace = "root/qkz";
// Being static in a header, these pointers are copied into each file that includes it.
static const char* const LocalFileSystemClassName = "QDT_LocalFileSystem";
static const char* const LocalLogicalDiskClassName = "QDT_LocalLogicalDisk";
static const char* const LocalFSResidesOnExtentClassName = "QDT_LocalFSResidesOnExtent";
static const char* const HostedLocalFileSystemClassName = "QDT_HostedLocalFileSystem";

}  // namespace QDT

#endif

// Names the base-server plug-in answers to and uses.
#ifndef QDT_BASESERVER_BASESERVERCONSTANTS_H
#define QDT_BASESERVER_BASESERVERCONSTANTS_H

namespace QDT {

static const char* const BaseServerProviderName = "QDTBaseServer";
// Where every instance of the plug-in lives.
static const char* const BaseServerNameSpace = "root/qkz";
static const char* const BaseServerRegistrationClassName = "QDT_AutoStartBaseServer";
static const char* const PostStatusMethodName = "PostStatus";
static const char* const SendTestIndicationMethodName = "SendTestIndication";
// Logged at every start.
static const char* const ProvidersVersion = "3.1.0.32";

}  // namespace QDT

#endif

// Feeds arbitrary bytes to the reply reader as the document answering
// EnumerateInstanceNames; every name it accepts must survive being written
// back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CimErrors.h"
#include "FuzzSupport.h"
#include "CimXmlReader.h"
#include "CimXmlWriter.h"
#include "XmlTree.h"

namespace {

// Replies as a CIM server writes them: names with string, numeric, boolean and reference keys.
std::vector<qdt::fuzz::Bytes> seeds()
{
    // The filter's Name uses entity and character references so the seeds exercise decoding; the
    // subscription seed reuses this name inside an INSTANCEPATH reference.
    const std::string filter =
        "<INSTANCENAME CLASSNAME=\"CIM_IndicationFilter\">"
        "<KEYBINDING NAME=\"CreationClassName\"><KEYVALUE VALUETYPE=\"string\">CIM_IndicationFilter</KEYVALUE>"
        "</KEYBINDING><KEYBINDING NAME=\"Name\"><KEYVALUE>a &amp; b &lt;c&gt; &#10;</KEYVALUE></KEYBINDING>"
        "</INSTANCENAME>";
    const std::string numeric =
        "<INSTANCENAME CLASSNAME=\"QDT_Thing\">"
        "<KEYBINDING NAME=\"Index\"><KEYVALUE VALUETYPE=\"numeric\" TYPE=\"uint16\">42</KEYVALUE></KEYBINDING>"
        "<KEYBINDING NAME=\"Enabled\"><KEYVALUE VALUETYPE=\"boolean\">TRUE</KEYVALUE></KEYBINDING>"
        "</INSTANCENAME>";
    const std::string subscription =
        "<INSTANCENAME CLASSNAME=\"CIM_IndicationSubscription\"><KEYBINDING NAME=\"Filter\"><VALUE.REFERENCE>"
        "<INSTANCEPATH><NAMESPACEPATH><HOST>server1</HOST><LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/>"
        "<NAMESPACE NAME=\"qkz\"/></LOCALNAMESPACEPATH></NAMESPACEPATH>" + filter +
        "</INSTANCEPATH></VALUE.REFERENCE></KEYBINDING></INSTANCENAME>";
    // Every seed uses MESSAGE ID 1 and EnumerateInstanceNames, the values LLVMFuzzerTestOneInput
    // checks, so seeds pass the envelope and reach name reading.
    auto reply = [](const std::string& inner) {
        return qdt::fuzz::textBytes("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                    "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"1\" PROTOCOLVERSION=\"1.0\">"
                                    "<SIMPLERSP><IMETHODRESPONSE NAME=\"EnumerateInstanceNames\">" + inner +
                                    "</IMETHODRESPONSE></SIMPLERSP></MESSAGE></CIM>\n");
    };
    // One success reply with all three names, and one ERROR reply that stops in readMethodResponse
    // as a CIMException.
    return {reply("<IRETURNVALUE>" + filter + numeric + subscription + "</IRETURNVALUE>"),
            reply("<ERROR CODE=\"5\" DESCRIPTION=\"Invalid class\"/>")};
}

}  // namespace

// Hands the command-line arguments and the seeds to the shared fuzz support once, before inputs
// are run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace CimXml;
    // Exception covers both reader failures and CIMException; anything else thrown escapes and
    // counts as a crash.
    try {
        XmlElement reply = parseXmlDocument(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const CIMObjectPath& name : readInstanceNames(readMethodResponse(reply, "1", "EnumerateInstanceNames"))) {
            // Writes each accepted name, reads that text back and writes it again. The two texts
            // must be equal, and abort is how the fuzzer learns of a mismatch.
            std::string written;
            writeInstanceName(written, name);
            std::string again;
            writeInstanceName(again, readInstanceName(parseXmlDocument(written)));
            if (again != written)
                std::abort();
        }
    } catch (const Exception&) {
    }
    return 0;
}

// Feeds arbitrary bytes to the reply reader as the document answering
// EnumerateInstanceNames; every name it accepts must survive being written
// back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CimErrors.h"
#include "CimXmlReader.h"
#include "CimXmlWriter.h"
#include "XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace CimXml;
    try {
        XmlElement reply = parseXmlDocument(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const CIMObjectPath& name : readInstanceNames(readMethodResponse(reply, "1", "EnumerateInstanceNames"))) {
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

// Simulated alerts asked for by the administrator: a root-owned text file
// "/tmp/QDT.Simulate" (in the framework's marker directory) lists events, one
// line each, as four fields separated by blanks or tabs:
//
//     QDT_FanIndication 6 2 02-00-FF-01-01-FF-0B-74
//     class             event count location code (eight hex bytes joined by "-")
//
// getIndArray reads the file into the four parallel arrays below and deletes
// it, so a request is served once. A field a non-blank line lacks (or whose
// number cannot be read) keeps, with every field after it, the value of the
// line before; a line of blanks adds nothing. At most MaxLines lines of at
// most MaxLineLength characters are read and a count above MaxCount is
// lowered to it; what is cut is logged. The caller checks every line with
// FLCIndicationDB::isValidEvent before it sends anything.
#ifndef QDT_INDICATIONS_QDTSIMULATE_H
#define QDT_INDICATIONS_QDTSIMULATE_H

#include <mutex>
#include <string>
#include <vector>

#include "Logger.h"

class QDTSimulate {
public:
    QDTSimulate() = delete;

    static constexpr size_t MaxLines = 1000;
    static constexpr size_t MaxLineLength = 1024;
    static constexpr int MaxCount = 1000;
    static constexpr const char* DefaultPhysloc = "02-00-FF-01-01-FF-0B-74";

    // Empties the arrays, then reads and deletes the file when it is a
    // root-owned regular file (a link, or a file of another owner, is left
    // alone); true when at least one entry was read. Without a logger, logs
    // on the framework's silent logger.
    static bool getIndArray();
    static bool getIndArray(Logger& logger);

    // Raises every stored count below 1 to 1, in the array, and gives a copy.
    static std::vector<int> getCountArray();
    // Replaces every stored location code not of exactly 23 characters with
    // DefaultPhysloc, in the array, and gives a copy.
    static std::vector<std::string> getEncodingPhyslocArray();
    // Copies of the class names and event numbers.
    static std::vector<std::string> getIndNameArray();
    static std::vector<int> getEventIDArray();

    // Entry k of each belongs to entry k of the last file read. Hold
    // arrayMutex while reading them directly.
    static std::vector<std::string> indNameArray;
    static std::vector<int> eventIDArray;
    static std::vector<int> countArray;
    static std::vector<std::string> physlocArray;
    static std::mutex arrayMutex;
};

#endif

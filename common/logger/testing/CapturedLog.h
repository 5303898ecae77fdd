// Test support: a logger whose text sink writes to a private temporary file
// that the test reads back.
#ifndef QDT_LOGGER_TESTING_CAPTUREDLOG_H
#define QDT_LOGGER_TESTING_CAPTUREDLOG_H

#include "Logger.h"
#include "ScratchDirectory.h"

#include <fstream>
#include <sstream>
#include <string>

class CapturedLog {
public:
    CapturedLog() { logger.setOutputToFile(_directory.path("test"), "w", 0); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const
    {
        std::ifstream file(_directory.path("test.log"));
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

private:
    // Declared before the logger, so the log file closes before its directory goes.
    ScratchDirectory _directory{"qdt-captured-log"};

public:
    Logger logger;
};

#endif

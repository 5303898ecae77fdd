// Test support: a logger whose text sink writes to a private temporary file
// that the test reads back.
#ifndef QDT_LOGGER_TESTING_CAPTUREDLOG_H
#define QDT_LOGGER_TESTING_CAPTUREDLOG_H

#include "Logger.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

class CapturedLog {
public:
    CapturedLog()
    {
        char pattern[] = "/tmp/qdt-captured-log-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot create a directory for the captured log");
        _directory = pattern;
        logger.setOutputToFile(_directory + "/test", "w", 0);
    }
    ~CapturedLog()
    {
        unlink((_directory + "/test.log").c_str());
        rmdir(_directory.c_str());
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const
    {
        std::ifstream file(_directory + "/test.log");
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    Logger logger;

private:
    std::string _directory;
};

#endif

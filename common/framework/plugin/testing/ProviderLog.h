// Test support: the lines a log file of the working directory ("<name>.log",
// where every logger of a plug-in test writes) gained since the reader was
// made, or all of them. Providers live as long as the process, so a test
// reads only what it caused.
#ifndef QDT_PLUGIN_TESTING_PROVIDERLOG_H
#define QDT_PLUGIN_TESTING_PROVIDERLOG_H

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace QDT::testing {

class ProviderLog {
public:
    enum From { Now, Start };
    explicit ProviderLog(const std::string& name, From from = Now);

    // One line "[time][source][level] message".
    struct Line {
        std::string source, level, message;
        // "[source][level] message": the line without its time.
        std::string untimed() const { return "[" + source + "][" + level + "] " + message; }
    };
    std::vector<Line> lines() const;
    std::vector<std::string> untimed() const;
    std::vector<std::string> messages() const;
    size_t count(const std::string& message) const;
    size_t count(const std::string& source, const std::string& message) const;
    // "source: message" of each error line.
    std::vector<std::string> errors() const;
    // What was written, as it stands.
    std::string text() const;

private:
    std::filesystem::path _path;
    size_t _from;
};

}  // namespace QDT::testing

#endif

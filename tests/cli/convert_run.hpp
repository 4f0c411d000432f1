/*
 * Helpers for tests that run the vezu-convert program as a separate process: convert runs it
 * through the shell and returns its exit code and both output streams, and kr20Line builds
 * fixed-width listing lines. VEZU_CONVERT, VEZU_EXAMPLES and VEZU_FIXTURES are not defined here,
 * so the build must provide them.
 */
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace cli_test {

namespace fs = std::filesystem;

struct ConvertRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs vezu-convert with the arguments (after environment assignments such as
// "HOME=/x "), capturing both streams.
inline ConvertRun convert(const std::string& arguments, const std::string& environment = "") {
    const fs::path errFile =
        fs::temp_directory_path() / ("vezu-cli-err-" + std::to_string(::getpid()));
    // The command goes through the shell as it stands, so arguments with spaces must come quoted;
    // stderr goes to a file named by process id while stdout is read from the pipe.
    const std::string command =
        environment + std::string(VEZU_CONVERT) + " " + arguments + " 2>" + errFile.string();
    ConvertRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.out.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    // A run ended by a signal, or otherwise not exited normally, gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errFile);
    return run;
}

// A KR-20 line of 80 columns with the texts at their positions (from 1).
inline std::string kr20Line(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line(80, ' ');
    line.front() = '|';
    for (const auto& [position, text] : fields) {
        // Positions count from 1, so column 8 is index 7; each text overwrites as many spaces as
        // it has characters, and a field at 1 replaces the leading "|".
        line.replace(static_cast<std::size_t>(position - 1), text.size(), text);
    }
    return line + "\r\n";
}

inline const std::string examples = VEZU_EXAMPLES;
inline const std::string fixtures = VEZU_FIXTURES;

} // namespace cli_test

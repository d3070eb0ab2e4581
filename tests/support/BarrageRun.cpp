/*
 * Runs a program as a child process, with its output and exit code collected for the test to
 * check, and reads and writes the files that tests use. Output goes through files in a temporary
 * folder, so a child that prints a lot cannot block on a full pipe.
 */
#include "BarrageRun.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "TestGame.hpp"

namespace barrage::testing {

// A file that cannot be opened marks the test as failed but does not stop it; the result is then
// an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

RunResult RunBarrage(const std::vector<std::string>& arguments) {
    return RunProgram(BARRAGE_BINARY, arguments);
}

RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
    TempFolder folder("run");
    const auto out = folder.Path() / "stdout", err = folder.Path() / "stderr";
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        std::vector<char*> argv;
        std::string program = path;
        argv.push_back(program.data());
        // execv wants writable char pointers, so they point into copies that stay alive until the
        // call.
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // _exit skips the exit handlers and stdio buffers inherited from the test process.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    RunResult result;
    // A child ended by a signal reports 128 plus its number, so signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadBytes(out);
    result.errors = ReadBytes(err);
    return result;
}

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << text;
}

std::vector<std::string> LogTexts(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> texts;
    for (const auto& frame : trace)
        for (const auto& line : frame["log"]) texts.push_back(line["text"].get<std::string>());
    return texts;
}

}  // namespace barrage::testing

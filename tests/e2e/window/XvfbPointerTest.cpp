// The window front end under a real X server (Xvfb), driven by real pointer and key events from
// xdotool: a still click starts the battle, a drag moves the ring, a release fires, a click on the
// restart button reloads the level and Escape quits. Every wait is bounded by the run's frame budget
// and a deadline, and both processes are stopped at the end whatever happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "support/TestGame.hpp"

extern char** environ;

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A safety net only: the waits end on what the trace shows or on the run's own frame budget.
constexpr auto Deadline = std::chrono::seconds(90);
constexpr int FrameBudget = 5000;

std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0) return fs::path(dir) / name;
    return std::nullopt;
}

// A child process with its own environment additions, killed when the object goes.
class Process {
public:
    Process(const fs::path& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment, const fs::path& output) {
        std::vector<std::string> args{program.string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('=') + 1);
            bool overridden = false;
            for (const std::string& own : environment) overridden |= own.rfind(key, 0) == 0;
            if (!overridden) env.push_back(entry);
        }
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("fork failed");
        if (_pid == 0) {
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            for (auto& e : env) envp.push_back(e.data());
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Process() { Stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// The exit status once the process has ended.
    std::optional<int> Exited() {
        if (_status) return _status;
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid)
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return _status;
    }
    /// Waits for the end until the deadline; false when it did not come.
    bool WaitForExit(Clock::time_point deadline) {
        while (!Exited()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    /// Asks the process to end (an X server then removes its socket and lock), and kills it when it
    /// does not within a few seconds.
    void Stop() {
        if (_pid <= 0 || Exited()) return;
        ::kill(_pid, SIGTERM);
        if (WaitForExit(Clock::now() + std::chrono::seconds(5))) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = 128 + SIGKILL;
    }

private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

// Reads the trace as it grows, whole lines only.
class TraceFollower {
public:
    explicit TraceFollower(fs::path file) : _file(std::move(file)) {}

    void Poll() {
        std::ifstream in(_file, std::ios::binary);
        if (!in) return;
        in.seekg(static_cast<std::streamoff>(_offset));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        _offset += chunk.size();
        _pending += chunk;
        for (std::size_t end; (end = _pending.find('\n')) != std::string::npos;) {
            if (end > 0) _frames.push_back(json::parse(_pending.substr(0, end)));
            _pending.erase(0, end + 1);
        }
    }
    const std::vector<json>& Frames() const { return _frames; }
    int LastFrame() const { return _frames.empty() ? 0 : _frames.back()["frame"].get<int>(); }

private:
    fs::path _file;
    std::size_t _offset = 0;
    std::string _pending;
    std::vector<json> _frames;
};

std::optional<glm::vec3> ObjectPosition(const json& frame, const std::string& path) {
    for (const json& object : frame["objects"])
        if (object["path"] == path)
            return glm::vec3(object["position"][0], object["position"][1], object["position"][2]);
    return std::nullopt;
}

bool ShellFired(const json& frame) {
    if (ObjectPosition(frame, "Shell")) return true;
    for (const json& entity : frame["entities"])
        if (entity["components"].contains("c_Bomb") && entity["components"]["c_Bomb"]["isFlight"] == true) return true;
    return false;
}

class XvfbPointerTest : public ::testing::Test {
protected:
    TempFolder folder{"window-xvfb"};
    std::optional<fs::path> xdotool;
    std::string display;
    std::unique_ptr<Process> server;
    std::unique_ptr<Process> game;
    std::unique_ptr<TraceFollower> trace;
    std::string window;
    Clock::time_point deadline = Clock::now() + Deadline;

    void SetUp() override {
        const auto xvfb = FindProgram("Xvfb");
        xdotool = FindProgram("xdotool");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        if (!xdotool) GTEST_SKIP() << "xdotool is not installed";
        StartServer(*xvfb);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start on any free display";

        const fs::path traceFile = folder.Path() / "trace.jsonl";
        game = std::make_unique<Process>(
            BARRAGE_BINARY,
            std::vector<std::string>{"--scene", "Level01", "--trace", traceFile.string(), "--data-dir",
                                     (folder.Path() / "data").string(), "--frames", std::to_string(FrameBudget)},
            std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"}, folder.Path() / "barrage.log");
        trace = std::make_unique<TraceFollower>(traceFile);
        ASSERT_TRUE(WaitUntil([](const json& frame) { return frame["frame"].get<int>() >= 10; }, FrameBudget))
            << GameLog();
        window = FindWindow();
        ASSERT_FALSE(window.empty()) << "no window named Barrage on " << display;
    }

    void TearDown() override {
        game.reset();
        server.reset();
    }

    void StartServer(const fs::path& xvfb) {
        for (int number = 90; number < 140 && display.empty(); ++number) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(number);
            server = std::make_unique<Process>(
                xvfb, std::vector<std::string>{name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                std::vector<std::string>{}, folder.Path() / "xvfb.log");
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
            while (!fs::exists(socket) && !server->Exited() && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fs::exists(socket) && !server->Exited()) display = name;
        }
    }

    std::string GameLog() const {
        std::ifstream in(folder.Path() / "barrage.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    /// Runs xdotool to its end (bounded); returns what it printed.
    std::string Xdotool(const std::vector<std::string>& arguments) {
        const fs::path output = folder.Path() / "xdotool.out";
        Process tool(*xdotool, arguments, {"DISPLAY=" + display}, output);
        EXPECT_TRUE(tool.WaitForExit(std::min(deadline, Clock::now() + std::chrono::seconds(10))))
            << "xdotool hung on " << arguments.front();
        std::ifstream in(output);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string FindWindow() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::stringstream ids(Xdotool({"search", "--name", "^Barrage$"}));
            std::string id;
            if (ids >> id) return id;
            WaitFrames(2);
        }
        return {};
    }

    /// Polls the trace until a new frame satisfies `done`, `frames` more frames went by, the game
    /// ended or the deadline passed. True when `done` was seen.
    bool WaitUntil(const std::function<bool(const json&)>& done, int frames) {
        trace->Poll();
        const int start = trace->LastFrame();
        std::size_t seen = trace->Frames().size();
        while (Clock::now() < deadline) {
            trace->Poll();
            for (; seen < trace->Frames().size(); ++seen)
                if (done(trace->Frames()[seen])) return true;
            if (trace->LastFrame() - start >= frames || game->Exited()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void WaitFrames(int frames) {
        WaitUntil([](const json&) { return false; }, frames);
    }

    const json& Latest() {
        trace->Poll();
        return trace->Frames().back();
    }

    void MoveTo(int x, int y) { Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}); }
    void Press() { Xdotool({"mousedown", "1"}); }
    void Release() { Xdotool({"mouseup", "1"}); }
    void Tap() {
        Press();
        WaitFrames(3);
        Release();
    }
};

TEST_F(XvfbPointerTest, ClicksAndDragsPlayTheGameAndTheHudAndEscapeQuits) {
    ASSERT_EQ(Latest()["camera"], "Follow");

    // A still click on the field starts the battle.
    MoveTo(640, 400);
    WaitFrames(3);
    Tap();
    ASSERT_TRUE(WaitUntil([](const json& frame) { return frame["camera"] == "UpDown"; }, 240)) << GameLog();

    // A drag upwards moves the ring away from the gun.
    WaitFrames(10);
    const float ringBefore = ObjectPosition(Latest(), "Aim").value().z;
    Press();
    WaitFrames(2);
    for (int step = 0; step < 8; ++step) {
        Xdotool({"mousemove_relative", "--", "0", "-15"});
        WaitFrames(1);
    }
    Release();
    WaitFrames(5);
    const float ringAfter = ObjectPosition(Latest(), "Aim").value().z;
    EXPECT_GT(ringAfter, ringBefore + 1.0f);

    // A release fires (the first hold of a battle only starts the hold clock, and the gun may still
    // be reloading: a few taps at most).
    bool fired = false;
    for (int attempt = 0; attempt < 4 && !fired; ++attempt) {
        Tap();
        fired = WaitUntil(ShellFired, 90);
    }
    EXPECT_TRUE(fired) << "no shell after the taps";
    EXPECT_TRUE(WaitUntil([](const json& frame) { return frame["camera"] == "UpDown"; }, 120));

    // A click on the restart button (top right) reloads the level: back to the opening view.
    MoveTo(1156, 52);
    WaitFrames(3);
    Tap();
    EXPECT_TRUE(WaitUntil([](const json& frame) { return frame["camera"] == "Follow"; }, 240));

    // Escape quits cleanly.
    Xdotool({"windowfocus", window});
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(game->WaitForExit(std::min(deadline, Clock::now() + std::chrono::seconds(20))))
        << "Escape did not quit";
    EXPECT_EQ(game->Exited().value(), 0) << GameLog();
}

}  // namespace
}  // namespace barrage::testing

// The X server and window manager of a test program of its own, and xdotool.
#include "support/real_desktop.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace {

std::string windowManager;

std::vector<char*> ArgumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& a : arguments)
        pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a program that the kernel stops (SIGTERM) as soon as the test program is gone, however it
// ends: a failed assertion, a crash or CTest's kill at a timeout. Its output goes nowhere, so that
// nobody waits for it to close the test program's pipes. keepFd stays open in it.
pid_t StartTiedToThisProcess(const std::vector<std::string>& arguments, int keepFd) {
    std::vector<char*> argv = ArgumentPointers(arguments);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: only calls that are safe after fork until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (keepFd >= 0)
        ::fcntl(keepFd, F_SETFD, 0);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// Xvfb on the first free display (it writes the number it took to -displayfd when it accepts
// connections); "" when it did not start.
std::string StartServer() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t server = StartTiedToThisProcess({"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                 "-screen", "0", "1600x1000x24", "-nolisten",
                                                 "tcp"},
                                                fds[1]);
    ::close(fds[1]);
    std::string number;
    if (server > 0) {
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Each read waits at most a minute: a server that never answers must not hang the test.
        while (::poll(&ready, 1, 60000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        if (c != '\n')
            number.clear();
    }
    ::close(fds[0]);
    return number;
}

// The window manager, started on the display and ready when its start-up command has run.
bool StartWindowManager(const std::string& name) {
    const ScratchFolder folder("keldor-wm-");
    if (folder.Path().empty())
        return false;
    const std::string ready = (folder / "ready").string();
    const pid_t manager =
        StartTiedToThisProcess({name, "--sm-disable", "--startup", "touch " + ready}, -1);
    bool started = false;
    for (int round = 0; manager > 0 && round < 6000 && !started; ++round) {
        started = std::filesystem::exists(ready);
        if (!started && ::waitpid(manager, nullptr, WNOHANG) == manager)
            break;
        ::poll(nullptr, 0, 10);
    }
    return started;
}

} // namespace

bool StartRealDesktop() {
    const std::string display = StartServer();
    if (display.empty()) {
        std::fprintf(stderr, "The X server (Xvfb -displayfd) did not start: is xvfb installed?\n");
        return false;
    }
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* manager = std::getenv("KELDOR_TEST_WINDOW_MANAGER");
    if (manager != nullptr && *manager != '\0') {
        if (!StartWindowManager(manager)) {
            std::fprintf(stderr, "The window manager %s did not start on display :%s\n", manager,
                         display.c_str());
            return false;
        }
        windowManager = manager;
    }
    std::printf("Real desktop: display :%s, window manager %s\n", display.c_str(),
                windowManager.empty() ? "none" : windowManager.c_str());
    return true;
}

const std::string& RealDesktopWindowManager() {
    return windowManager;
}

bool Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgumentPointers(command);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "xdotool cannot be run: is it installed?";
        return false;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const std::string& a : command)
            line += a + " ";
        ADD_FAILURE() << "failed: " << line;
        return false;
    }
    return true;
}

std::string DesktopToolOutput(const std::vector<std::string>& command) {
    int fds[2];
    if (command.empty() || ::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for a desktop tool";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<char*> argv = ArgumentPointers(command);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "failed: " << command.front() << " (is x11-utils installed?)";
        return {};
    }
    return output;
}

namespace {

// The hexadecimal window ids ("0x...") of a tool's output, in order.
std::vector<unsigned long> WindowIds(const std::string& text, std::size_t from = 0) {
    std::vector<unsigned long> ids;
    for (std::size_t at = text.find("0x", from); at != std::string::npos;
         at = text.find("0x", at + 2))
        ids.push_back(std::strtoul(text.c_str() + at, nullptr, 16));
    return ids;
}

} // namespace

std::vector<unsigned long> DesktopStackingOrder() {
    if (!windowManager.empty()) {
        const std::string list = DesktopToolOutput({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
        const std::size_t ids = list.find('#');
        return ids == std::string::npos ? std::vector<unsigned long>{} : WindowIds(list, ids);
    }
    // xwininfo lists the root's children from the top down, one a line after "N children:".
    const std::string tree = DesktopToolOutput({"xwininfo", "-root", "-children"});
    const std::size_t children = tree.find("children:");
    std::vector<unsigned long> order;
    if (children == std::string::npos)
        return order;
    std::size_t line = tree.find('\n', children);
    while (line != std::string::npos) {
        const std::size_t next = tree.find('\n', line + 1);
        const std::string text =
            tree.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1);
        const std::size_t id = text.find("0x");
        if (id != std::string::npos)
            order.insert(order.begin(), std::strtoul(text.c_str() + id, nullptr, 16));
        line = next;
    }
    return order;
}

unsigned long DesktopTransientFor(unsigned long window) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    const std::string text = DesktopToolOutput({"xprop", "-id", id, "WM_TRANSIENT_FOR"});
    const std::size_t at = text.find('#');
    const std::vector<unsigned long> ids =
        at == std::string::npos ? std::vector<unsigned long>{} : WindowIds(text, at);
    return ids.empty() ? 0 : ids.front();
}

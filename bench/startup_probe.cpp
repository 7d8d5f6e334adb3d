// Start-up probe: launches two programs in turn on the current X display and
// measures, for each launch, the time from just before fork/exec to the X
// server's MapNotify for the program's first top-level window, and the
// program's private memory (RssAnon) one second after that.
//
// The watcher asks for SubstructureNotify on the root window before the
// child is forked, so no map can be missed, and it blocks in poll() on the X
// connection: the time is taken when the server's event is read, not by a
// polling interval. MapNotify means the window is viewable; what the program
// paints into it afterwards is not waited for.
//
// Usage: startup_probe RUNS PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]
// One warm-up launch of each program is not counted; the counted launches
// alternate A, B, A, B, ...
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

struct launch_result {
    double map_ms = -1;
    long rss_anon_kb = -1;
};

long ProcStatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// _NET_WM_PID of a window, or 0 when it has none.
long WindowPid(Display* display, Window window) {
    static const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

void EndChild(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

launch_result Launch(Display* display, const std::vector<char*>& argv) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);  // drops events left over from the previous launch

    launch_result result;
    const steady::time_point start = steady::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // so that helpers it may start end with it
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return result;
    }

    const steady::time_point deadline = start + std::chrono::seconds(30);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (result.map_ms < 0 && steady::now() < deadline) {
        if (!XPending(display)) {
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        const steady::time_point mapped = steady::now();
        // Nothing else runs on this display; the pid check guards against
        // a stray client all the same.
        const long owner = WindowPid(display, event.xmap.window);
        if (owner != 0 && owner != pid) continue;
        result.map_ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    }
    if (result.map_ms >= 0) {
        std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(result.map_ms) +
                                      std::chrono::seconds(1));
        result.rss_anon_kb = ProcStatusKb(pid, "RssAnon");
    }
    EndChild(pid);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<char*> commands[2];
    int which = 0;
    for (int i = 2; i < argc; ++i) {
        if (which == 0 && std::strcmp(argv[i], "--") == 0) {
            which = 1;
            continue;
        }
        commands[which].push_back(argv[i]);
    }
    if (runs < 1 || commands[0].empty() || commands[1].empty()) {
        std::fprintf(stderr, "startup_probe: need RUNS >= 1 and two programs\n");
        return 2;
    }
    for (auto& command : commands) command.push_back(nullptr);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }
    const std::string names[2] = {Name(commands[0][0]), Name(commands[1][0])};

    for (int k = 0; k < 2; ++k) {
        const launch_result warm = Launch(display, commands[k]);
        std::printf("warm-up  %-14s map %8.1f ms  RssAnon %7ld kB\n", names[k].c_str(), warm.map_ms,
                    warm.rss_anon_kb);
    }
    std::vector<double> map_ms[2], rss_kb[2];
    for (int run = 1; run <= runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const launch_result r = Launch(display, commands[k]);
            std::printf("run %2d   %-14s map %8.1f ms  RssAnon %7ld kB\n", run, names[k].c_str(),
                        r.map_ms, r.rss_anon_kb);
            std::fflush(stdout);
            if (r.map_ms < 0 || r.rss_anon_kb < 0) {
                std::fprintf(stderr, "startup_probe: %s showed no window in 30 s\n", names[k].c_str());
                return 1;
            }
            map_ms[k].push_back(r.map_ms);
            rss_kb[k].push_back(static_cast<double>(r.rss_anon_kb));
        }
    }
    XCloseDisplay(display);

    const double start[2] = {Median(map_ms[0]), Median(map_ms[1])};
    const double memory[2] = {Median(rss_kb[0]), Median(rss_kb[1])};
    std::printf("\nmedian of %d runs      %14s %14s   ratio\n", runs, names[0].c_str(), names[1].c_str());
    std::printf("start to window (ms)  %14.1f %14.1f   %.2f  (target <= 0.75)\n", start[0], start[1],
                start[0] / start[1]);
    std::printf("RssAnon after 1 s (kB)%14.0f %14.0f   %.2f  (target <= 1.00)\n", memory[0], memory[1],
                memory[0] / memory[1]);
    const bool met = start[0] <= 0.75 * start[1] && memory[0] <= memory[1];
    std::printf("%s\n", met ? "both targets met" : "a target is missed");
    return 0;
}

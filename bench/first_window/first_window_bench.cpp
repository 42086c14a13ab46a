// First window against an empty dialog: each round starts the program and the empty Qt dialog
// as whole processes, one after the other (the order alternating from round to round), and
// takes the time from starting the process to its first window painted with the event loop idle
// (the probe library, preloaded into both, reports that moment, with the processor time used so
// far, and ends the program), and to the end of the process. Medians over the rounds, and their
// ratio. On a loaded machine the processor time varies less than the wall time.
//
//   first_window_bench [--rounds N] [--program PATH] [--empty PATH] [--probe PATH]
//                      [--instructions]
//
// The program runs with --program-dir on a folder made for the run (a language file of 2300
// texts selected, a last configuration to restore). Pin the run to one core with taskset: the
// processes inherit it. --instructions also counts the instructions of each process up to its
// first idle moment with `valgrind --tool=callgrind` (three runs each, medians), for loads at
// which wall time is too noisy.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TOptions {
    int rounds = 15;
    std::string program;
    std::string empty;
    std::string probe;
    bool instructions = false;
    std::string runtime_dir;
};

struct TRun {
    double idle_ms = 0; // wall time from the start of the process to its first idle moment
    double cpu_ms = 0;  // processor time the process used up to then
    double exit_ms = 0; // wall time to the end of the process
};

long long Now_Ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string Load_Average() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

std::string Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return "?";
    std::string out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}

void Write_File(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

// The program folder of the run: the language file and the settings file a user has.
fs::path Make_Program_Dir() {
    std::string pattern = (fs::temp_directory_path() / "plendor-first-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const fs::path root = pattern;
    std::string lng = "\xEF\xBB\xBF";
    for (int n = 0; n < 2300; ++n)
        lng += "STR" + std::to_string(n) + " = Text number " + std::to_string(n) + "\r\n";
    Write_File(root / "LANGUAGE" / "Italiano.lng", lng);
    fs::create_directories(root / "PROJECTS" / "Plant1");
    Write_File(root / "Plendor_ZERADe2Zez.xml",
               "<Conf_Settings><lastproj><projectname>\\Plant1</projectname></lastproj><Settings>"
               "<IP_ADDRESS>192.168.2.205</IP_ADDRESS><LANGUAGE>Italiano</LANGUAGE><INTERNET>"
               "<ENABLE_INTERNET>0</ENABLE_INTERNET><ENABLE_UPDATE>0</ENABLE_UPDATE></INTERNET>"
               "</Settings></Conf_Settings>");
    return root;
}

std::vector<std::string> Child_Environment(const TOptions& o, bool exit_at_idle) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("LD_PRELOAD=", 0) == 0 || v.rfind("FIRST_WINDOW_PROBE_", 0) == 0) continue;
        env.push_back(v);
    }
    if (!std::getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    if (!std::getenv("XDG_RUNTIME_DIR")) env.push_back("XDG_RUNTIME_DIR=" + o.runtime_dir);
    env.push_back("LD_PRELOAD=" + o.probe);
    env.push_back("FIRST_WINDOW_PROBE_FD=3");
    if (exit_at_idle) env.push_back("FIRST_WINDOW_PROBE_EXIT=1");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts argv with the probe's descriptor on 3; returns the monotonic time of its idle moment
// (0 when it reported none) and waits for its end. Fails the run on a non-zero exit.
std::optional<TRun> Run(const TOptions& o, std::vector<std::string> argv, bool exit_at_idle) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
    // Both ends above 3, closed in the child on exec; the child's copy on 3 stays open.
    int fds[2];
    for (int i = 0; i < 2; ++i) {
        fds[i] = fcntl(pipe_fds[i], F_DUPFD_CLOEXEC, 10);
        close(pipe_fds[i]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> env = Child_Environment(o, exit_at_idle);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    const long long start = Now_Ns();
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(rc));
        close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buf[64];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long end = Now_Ns();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
        std::fprintf(stderr, "%s: no idle moment reported or failed (status %d)\n", args[0],
                     status);
        return std::nullopt;
    }
    TRun r;
    char* rest = nullptr;
    r.idle_ms = static_cast<double>(std::strtoll(out.c_str(), &rest, 10) - start) / 1e6;
    r.cpu_ms = static_cast<double>(std::strtoll(rest, nullptr, 10)) / 1e6;
    r.exit_ms = static_cast<double>(end - start) / 1e6;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Instructions of one process up to its idle moment, counted by callgrind.
std::optional<double> Instructions(const TOptions& o, const std::vector<std::string>& argv) {
    char name[] = "/tmp/plendor-callgrind-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return std::nullopt;
    close(fd);
    std::vector<std::string> run = {"valgrind", "--tool=callgrind", "--quiet",
                                    std::string("--callgrind-out-file=") + name};
    run.insert(run.end(), argv.begin(), argv.end());
    const bool ran = Run(o, run, true).has_value();
    std::ifstream in(name);
    std::string line;
    std::optional<double> count;
    while (ran && std::getline(in, line))
        if (line.rfind("totals: ", 0) == 0 || line.rfind("summary: ", 0) == 0)
            count = std::atof(line.c_str() + line.find(' ') + 1);
    fs::remove(name);
    return count;
}

int Usage() {
    std::fprintf(stderr, "usage: first_window_bench [--rounds N] [--program PATH] [--empty PATH] "
                         "[--probe PATH] [--instructions]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    TOptions o;
    o.program = (bin / "configurator-dt2").string();
    o.empty = (bin / "empty_dialog").string();
    o.probe = (bin / "libfirst_window_probe.so").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--rounds" && value)
            o.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--program" && value)
            o.program = argv[++i];
        else if (a == "--empty" && value)
            o.empty = argv[++i];
        else if (a == "--probe" && value)
            o.probe = argv[++i];
        else if (a == "--instructions")
            o.instructions = true;
        else
            return Usage();
    }
    const fs::path dir = Make_Program_Dir();
    o.runtime_dir = (dir / "runtime").string();
    fs::create_directory(o.runtime_dir);
    fs::permissions(o.runtime_dir, fs::perms::owner_all);
    const std::vector<std::string> program = {o.program, "--program-dir", dir.string()};
    const std::vector<std::string> empty = {o.empty};
    std::printf("program: %s\nempty dialog: %s\ncores: %s, load before: %s\n", o.program.c_str(),
                o.empty.c_str(), Cores().c_str(), Load_Average().c_str());

    int failures = 0;
    // One start of each first: the files of both are then in the page cache.
    failures += !Run(o, program, false) + !Run(o, empty, false);
    std::vector<double> ours_idle, empty_idle, ours_cpu, empty_cpu, ours_exit, empty_exit, ratios;
    std::printf("round  program idle/cpu/exit ms     empty idle/cpu/exit ms   ratio\n");
    for (int r = 0; r < o.rounds; ++r) {
        std::optional<TRun> p, e;
        if (r % 2 == 0) {
            p = Run(o, program, false);
            e = Run(o, empty, false);
        } else {
            e = Run(o, empty, false);
            p = Run(o, program, false);
        }
        if (!p || !e) {
            ++failures;
            continue;
        }
        ours_idle.push_back(p->idle_ms);
        ours_cpu.push_back(p->cpu_ms);
        ours_exit.push_back(p->exit_ms);
        empty_idle.push_back(e->idle_ms);
        empty_cpu.push_back(e->cpu_ms);
        empty_exit.push_back(e->exit_ms);
        ratios.push_back(p->idle_ms / e->idle_ms);
        std::printf("%5d  %7.1f /%6.1f /%7.1f   %7.1f /%6.1f /%7.1f  %5.2f\n", r + 1, p->idle_ms,
                    p->cpu_ms, p->exit_ms, e->idle_ms, e->cpu_ms, e->exit_ms, ratios.back());
    }
    if (!ours_idle.empty()) {
        const double p = Median(ours_idle), e = Median(empty_idle);
        std::printf("median first window shown and idle: program %.1f ms, empty dialog %.1f ms, "
                    "ratio %.2f (median of the rounds' ratios %.2f)\n",
                    p, e, p / e, Median(ratios));
        const double pc = Median(ours_cpu), ec = Median(empty_cpu);
        std::printf("median processor time up to then: program %.1f ms, empty dialog %.1f ms, "
                    "ratio %.2f\n",
                    pc, ec, pc / ec);
        std::printf("median to the end of the process: program %.1f ms, empty dialog %.1f ms\n",
                    Median(ours_exit), Median(empty_exit));
    }
    if (o.instructions) {
        std::vector<double> pi, ei;
        for (int i = 0; i < 3; ++i) {
            if (auto n = Instructions(o, program)) pi.push_back(*n);
            if (auto n = Instructions(o, empty)) ei.push_back(*n);
        }
        if (pi.empty() || ei.empty()) {
            std::printf("instructions: callgrind gave no count\n");
            ++failures;
        } else {
            std::printf("instructions to idle (valgrind --tool=callgrind, median of %zu): "
                        "program %.1f M, empty dialog %.1f M, ratio %.2f\n",
                        pi.size(), Median(pi) / 1e6, Median(ei) / 1e6, Median(pi) / Median(ei));
        }
    }
    std::printf("load after: %s\n", Load_Average().c_str());
    fs::remove_all(dir);
    return failures ? 1 : 0;
}

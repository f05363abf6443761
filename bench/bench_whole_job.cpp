// The whole job a script user runs, timed as separate processes: the program
// retrieves a file of 50 curves, draws each of them with its description and
// writes the picture (--snap), beside the same program ending at once with a
// picture of its first menu, the same program only printing its version (the
// cost of starting it: the loader, its libraries and its start-up code),
// /bin/true (the cost of starting any process) and, when it is installed,
// gnuplot drawing 50 conics with its png terminal. The five run in turn in
// every iteration, so that the machine's drift reaches them alike; the
// counters are the medians and their ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/real.h"
#include "common/real_codec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The saved curve file: signature, count, the view (centre, half width,
// stretch), then A..F of each curve, every number a 10-byte real.
void WriteFiftyCurves(const fs::path& file) {
    std::vector<Real> numbers{12345.0L, 50.0L, 0.0L, 0.0L, 10.0L, 1.0L};
    for (int i = 0; i < 50; ++i) {
        const Real f = static_cast<Real>(i % 10);
        const Real a = 1.0L + 0.3L * f, b = 0.5L + 0.1L * f;
        std::vector<Real> c;
        switch (i / 10) {
        case 0: c = {1, 0, 1, -0.3L * f, 0.2L * f, -a * a}; break; // circles
        case 1:
            c = {1 / (a * a), 0.05L * f, 1 / (b * b), 0.1L * f, -0.1L * f, -1};
            break; // ellipses
        case 2:
            c = {1, 0.1L * f, -1 - 0.05L * f, 0.2L, 0.1L * f, -1 - 0.1L * f};
            break;                                                          // hyperbolas
        case 3: c = {0.2L + 0.1L * f, 0, 0, 0.3L * f, -1, 0.1L * f}; break; // parabolas
        default: c = {1, 0.2L * f, -1, 0.1L, 0.1L * f, -0.5L * f}; break;   // line pairs
        }
        numbers.insert(numbers.end(), c.begin(), c.end());
    }
    std::ofstream out(file, std::ios::binary);
    for (Real r : numbers) {
        const RealBytes bytes = EncodeReal10(r);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

// Retrieve (Ctrl-R, Enter on the only file), then Graph each entry in turn.
void WriteJobKeys(const fs::path& file) {
    std::ofstream out(file);
    out << "Ctrl-R Enter G\n";
    for (int i = 1; i < 50; ++i) out << "Down G\n";
}

// Ten each of circles, ellipses, the two branches of hyperbolas, parabolas
// and two families of lines, in a window of the program's default size.
void WriteGnuplotScript(const fs::path& file) {
    std::ofstream out(file);
    out << "set terminal png size 640,480\nset output 'gnuplot.png'\nset parametric\n"
           "set trange [-pi:pi]\nset xrange [-10:10]\nset yrange [-7.5:7.5]\nunset key\n"
           "plot for [i=0:9] (1+0.3*i)*cos(t)-1.5+0.3*i, (1+0.3*i)*sin(t)+1-0.2*i, \\\n"
           " for [i=0:9] (1+0.3*i)*cos(t)*cos(0.31*i)-(0.5+0.1*i)*sin(t)*sin(0.31*i), "
           "(1+0.3*i)*cos(t)*sin(0.31*i)+(0.5+0.1*i)*sin(t)*cos(0.31*i), \\\n"
           " for [i=0:9] (1+0.3*i)*cosh(t), (0.5+0.1*i)*sinh(t), \\\n"
           " for [i=0:9] -(1+0.3*i)*cosh(t), (0.5+0.1*i)*sinh(t), \\\n"
           " for [i=0:9] 3*t*t*(0.2+0.1*i), 3*t, \\\n"
           " for [i=0:9] 3*t, 3*t*0.5*i-1, \\\n"
           " for [i=0:9] 3*t, -3*t*0.5*i+1\n";
}

struct Cost {
    double Wall = -1; // seconds from spawn to exit, or negative when it failed
    double Cpu = 0;   // the child's user and system seconds
};

// Runs argv in dir with standard output and error closed off.
Cost RunCost(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return {std::chrono::duration<double>(end - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_WholeJobAgainstPeers(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("verali-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    WriteFiftyCurves(dir / "FIFTY.SPX");
    WriteJobKeys(dir / "job.keys");
    WriteGnuplotScript(dir / "fifty.gp");
    { std::ofstream(dir / "empty.keys"); }
    const std::string verali = VERALI_EXE;
    const std::vector<std::string> job{verali,   "--headless", "--seed", "1",
                                       "--keys", "job.keys",   "--snap", "job.png"};
    const std::vector<std::string> empty{verali,   "--headless", "--seed", "1",
                                         "--keys", "empty.keys", "--snap", "empty.png"};
    const std::vector<std::string> version{verali, "--version"};
    const std::vector<std::string> nothing{"/bin/true"};
    const bool haveGnuplot = access("/usr/bin/gnuplot", X_OK) == 0;
    const std::vector<std::string> gnuplot{"/usr/bin/gnuplot", "fifty.gp"};
    std::vector<double> tJob, tEmpty, tVersion, tTrue, tGnuplot;
    std::vector<double> cJob, cEmpty, cTrue, cGnuplot;
    for (auto _ : state) {
        const Cost j = RunCost(job, dir);
        const Cost e = RunCost(empty, dir);
        const Cost v = RunCost(version, dir);
        const Cost t = RunCost(nothing, dir);
        const Cost g = haveGnuplot ? RunCost(gnuplot, dir) : Cost{0, 0};
        if (j.Wall < 0 || e.Wall < 0 || v.Wall < 0 || t.Wall < 0 || g.Wall < 0) {
            state.SkipWithError("a command failed");
            break;
        }
        state.SetIterationTime(j.Wall);
        tJob.push_back(j.Wall);
        tEmpty.push_back(e.Wall);
        tVersion.push_back(v.Wall);
        tTrue.push_back(t.Wall);
        cJob.push_back(j.Cpu);
        cEmpty.push_back(e.Cpu);
        cTrue.push_back(t.Cpu);
        if (haveGnuplot) {
            tGnuplot.push_back(g.Wall);
            cGnuplot.push_back(g.Cpu);
        }
    }
    // Fifty curves and their panels make a far larger picture than the menu.
    std::error_code ignored;
    if (fs::file_size(dir / "job.png", ignored) < 4 * fs::file_size(dir / "empty.png", ignored))
        state.SkipWithError("the job's picture does not show the curves");
    const double mj = Median(tJob), me = Median(tEmpty), mt = Median(tTrue), mg = Median(tGnuplot);
    state.counters["job_ms"] = mj * 1e3;
    state.counters["empty_snap_ms"] = me * 1e3;
    state.counters["true_ms"] = mt * 1e3;
    // The floor of any run of the program, picture or not.
    const double mv = Median(tVersion);
    state.counters["version_ms"] = mv * 1e3;
    state.counters["version_over_true"] = mt > 0 ? mv / mt : 0;
    state.counters["empty_over_true"] = mt > 0 ? me / mt : 0;
    // The same from the processes' own processor time, which a busy machine
    // disturbs less than the clock on the wall (to the kernel's tick accounting).
    const double cj = Median(cJob), ce = Median(cEmpty), ct = Median(cTrue), cg = Median(cGnuplot);
    state.counters["job_cpu_ms"] = cj * 1e3;
    state.counters["empty_cpu_ms"] = ce * 1e3;
    state.counters["true_cpu_ms"] = ct * 1e3;
    if (haveGnuplot) {
        state.counters["gnuplot_ms"] = mg * 1e3;
        state.counters["gnuplot_over_job"] = mj > 0 ? mg / mj : 0;
        state.counters["gnuplot_cpu_ms"] = cg * 1e3;
    }
    // VERALI_BENCH_KEEP=1 leaves the folder (its files, keys and pictures)
    // for a profiler to run the same job.
    const char* keep = std::getenv("VERALI_BENCH_KEEP");
    if (keep == nullptr || *keep == '\0') fs::remove_all(dir, ignored);
}
BENCHMARK(BM_WholeJobAgainstPeers)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace

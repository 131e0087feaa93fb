// Times the editor's start against a bare Qt window started the same way, in one run:
// from the start of the process to the end of the first paint of its window, and the
// resident memory then and 300 ms later. The two are started alternately, each in a
// fresh working, temporary and runtime directory (the single-instance server lives
// there), on the platform that QT_QPA_PLATFORM names. The ratio of the medians is the
// figure; absolute times drift between machines.
//
//   sonvera-startbench [RUNS]        RUNS rounds (default 11); prints every run and the medians
//
// It starts sonvera-startbench-editor (the editor's own main() under a first-paint
// watch) and sonvera-barewindow from its own directory.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double processMs = -1; // process start to the end of the first paint, seen from here
    double mainMs = -1;    // main() to the end of the first paint, seen by the child
    long paintedKb = -1;
    long settledKb = -1;
};

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Starts program in a fresh directory and reads its report from a pipe on fd 3.
Run runOnce(const std::string &program)
{
    Run run;
    char dir[] = "/tmp/sonvera-startbench-XXXXXX";
    if (!mkdtemp(dir))
        return run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    std::fflush(nullptr); // the child must not write this process's buffered output again
    const double started = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 3);
        if (fds[1] != 3)
            close(fds[1]);
        if (chdir(dir) != 0)
            _exit(127);
        setenv("TMPDIR", dir, 1);
        setenv("XDG_RUNTIME_DIR", dir, 1); // the single-instance server lives there
        setenv("SONVERA_BENCH_FD", "3", 1);
        setenv("QT_LOGGING_RULES", "*=false", 1);
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE *in = fdopen(fds[0], "r");
    char line[128];
    while (in && std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, "painted ", 8) == 0) {
            run.processMs = nowMs() - started;
            std::sscanf(line + 8, "%lf %ld", &run.mainMs, &run.paintedKb);
        } else if (std::strncmp(line, "settled ", 8) == 0) {
            std::sscanf(line + 8, "%ld", &run.settledKb);
        }
    }
    if (in)
        std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string remove = std::string("rm -rf ") + dir;
    if (std::system(remove.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir);
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename Field>
double medianOf(const std::vector<Run> &runs, Field field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(double(field(run)));
    return median(values);
}

int bench(const char *self, int rounds)
{
    // Absolute paths: the programs run in other directories.
    char resolved[4096];
    std::string dir = realpath(self, resolved) ? resolved : self;
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    const std::string editor = dir + "sonvera-startbench-editor";
    const std::string bare = dir + "sonvera-barewindow";

    std::vector<Run> editorRuns, bareRuns;
    for (int i = 0; i < rounds; ++i) {
        // Alternating which goes first spreads slow moments of a shared machine over both.
        if (i % 2) {
            editorRuns.push_back(runOnce(editor));
            bareRuns.push_back(runOnce(bare));
        } else {
            bareRuns.push_back(runOnce(bare));
            editorRuns.push_back(runOnce(editor));
        }
        const Run &e = editorRuns.back(), &b = bareRuns.back();
        std::printf("run %2d  editor %7.1f ms (main %7.1f) %6ld kB  bare %7.1f ms (main %7.1f) %6ld kB\n", i + 1,
                    e.processMs, e.mainMs, e.settledKb, b.processMs, b.mainMs, b.settledKb);
        if (e.processMs < 0 || b.processMs < 0) {
            std::fprintf(stderr, "a window did not report its first paint\n");
            return 1;
        }
    }
    const auto process = [](const Run &r) { return r.processMs; };
    const auto inMain = [](const Run &r) { return r.mainMs; };
    const auto painted = [](const Run &r) { return r.paintedKb; };
    const auto settled = [](const Run &r) { return r.settledKb; };
    const double e = medianOf(editorRuns, process), b = medianOf(bareRuns, process);
    std::printf("median of %d: process start to end of first paint: editor %.1f ms, bare %.1f ms, ratio %.2f\n",
                rounds, e, b, e / b);
    std::printf("               main() to end of first paint:        editor %.1f ms, bare %.1f ms, ratio %.2f\n",
                medianOf(editorRuns, inMain), medianOf(bareRuns, inMain),
                medianOf(editorRuns, inMain) / medianOf(bareRuns, inMain));
    std::printf("               resident at first paint / 300 ms on: editor %.1f / %.1f MB, bare %.1f / %.1f MB\n",
                medianOf(editorRuns, painted) / 1024, medianOf(editorRuns, settled) / 1024,
                medianOf(bareRuns, painted) / 1024, medianOf(bareRuns, settled) / 1024);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    return bench(argv[0], rounds);
}

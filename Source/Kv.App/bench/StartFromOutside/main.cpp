// Kv.App and the PDF library's own viewer (mupdf-gl) started in turns, as a
// user starts them: a 100-page text PDF on the command line, each from a
// fresh copy of a profile past the welcome, on an X server of the
// benchmark's own without a window manager, with a session bus. Each start
// is timed from the moment before it to the first screen grab that shows
// 90 % of the text pixels of the page its settled screen shows. Prints
// each turn, then app_ms= and viewer_ms= (medians) and ratio= (goal: at
// most 1.5), with the machine's load beside them.
//
//   Kv.App.StartFromOutside_bench [--turns N] [--app PATH] [--viewer PATH] [--shots FOLDER] [--keep]
//                                 [--app-env NAME=VALUE]...
//
// --keep leaves the turns' profiles and logs; --app-env gives the app's
// starts a variable more (a trace of its own phases into its log, say).
#include "DesktopSession.h"
#include "OutsideStart.h"
#include "ScreenGrab.h"
#include "StartProfile.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace start_from_outside {

namespace {

namespace fs = std::filesystem;

struct Options
{
    int Turns = 10;
    std::string App = KV_APP_PATH;
    std::string Viewer = "mupdf-gl";
    std::string Shots;
    bool Keep = false;
    Environment AppVariables;
};

// A wallpaper that neither a page's paper nor its ink matches.
constexpr std::uint32_t Wallpaper = 0x008000;

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + "," + five + "," + fifteen;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool OnPath(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

fs::path WorkFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kv-start-from-outside-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder in " + pattern);
    return pattern;
}

struct Program
{
    const char* Name;
    std::vector<std::string> Argv;
    const StartProfile* Template;
    std::vector<double> Times;
    std::vector<double> FirstFrames;
    std::vector<double> TextUnderWay;
};

int Run(const Options& options)
{
    if (!OnPath(options.App) || !OnPath(options.Viewer)) {
        std::fprintf(stderr, "StartFromOutside: %s or %s is missing (the viewer comes with ./kv setup)\n",
                     options.App.c_str(), options.Viewer.c_str());
        return 2;
    }
    const fs::path work = WorkFolder();
    struct Cleanup
    {
        fs::path Folder;
        bool Keep;
        ~Cleanup()
        {
            if (!Keep)
                fs::remove_all(Folder);
        }
    } cleanup{work, options.Keep};
    fs::create_directories(work / "logs");
    fs::create_directories(work / "files");
    const fs::path pdf = work / "files" / "Hundred.pdf";
    kit_test::write_file(pdf, kit_test::text_pdf(100));

    DesktopSession desktop((work / "logs").string());
    ScreenGrab screen(desktop.Display());
    screen.SetWallpaper(Wallpaper);
    OutsideStart start(screen, Wallpaper);

    const auto launch = [&](const std::vector<std::string>& argv, const StartProfile& profile, const std::string& log) {
        Launch result{argv, desktop.Variables(), (work / "files").string(), (work / "logs" / log).string()};
        for (const auto& [name, value] : profile.Variables())
            result.Variables[name] = value;
        return result;
    };

    // A profile past the welcome, left as a user's own start leaves it: the
    // setting a passed welcome writes, then one start without a file, ended
    // in order.
    const StartProfile appProfile(work / "profiles" / "app");
    appProfile.WriteRoamingSetting("HasSeenGettingStartedSignupForm", true);
    if (!start.Prime(launch({options.App}, appProfile, "app-profile.log")) || !start.WaitForBareScreen()) {
        std::fprintf(stderr, "StartFromOutside: the app's first start did not show a window that stood still\n");
        return 1;
    }
    const StartProfile viewerProfile(work / "profiles" / "viewer");

    std::vector<Program> programs = {
        {"app", {options.App, pdf.string()}, &appProfile, {}},
        {"viewer", {options.Viewer, pdf.string()}, &viewerProfile, {}},
    };
    const std::string loadBefore = LoadAverage();
    // Turn 0 is a warm-up of each (the files the start reads, in the page
    // cache as after any earlier start); the others are timed, in an order
    // that changes each turn so both meet the same load.
    for (int turn = 0; turn <= options.Turns; ++turn) {
        for (int k = 0; k < 2; ++k) {
            Program& program = programs[static_cast<std::size_t>((turn % 2) ? 1 - k : k)];
            const std::string name = std::string(program.Name) + "-" + std::to_string(turn);
            const StartProfile profile = program.Template->CopyTo(work / "turns" / name);
            Launch turnLaunch = launch(program.Argv, profile, name + ".log");
            if (&program == &programs[0])
                for (const auto& [variable, value] : options.AppVariables)
                    turnLaunch.Variables[variable] = value;
            const StartTimes times = start.Measure(turnLaunch, options.Shots, name);
            if (!times.Shown) {
                std::fprintf(stderr, "StartFromOutside: %s, turn %d: %s (logs in %s)\n", program.Name, turn,
                             times.Failure.c_str(), (work / "logs").c_str());
                cleanup.Keep = true;
                return 1;
            }
            std::printf("%-6s turn %2d: page %7.1f ms (window mapped %6.1f ms, first frame %6.1f ms, text under way "
                        "%6.1f ms, settled %7.1f ms, %d screens, %zu text pixels)%s\n",
                        program.Name, turn, times.PageMs, times.MappedMs, times.FirstFrameMs, times.PageBeginsMs,
                        times.SettledMs, times.Screens, times.TextPixels, turn == 0 ? " warm-up" : "");
            std::fflush(stdout);
            if (turn > 0) {
                program.Times.push_back(times.PageMs);
                program.FirstFrames.push_back(times.FirstFrameMs);
                program.TextUnderWay.push_back(times.PageBeginsMs);
            }
            if (!start.WaitForBareScreen()) {
                std::fprintf(stderr, "StartFromOutside: %s's window stayed after it ended\n", program.Name);
                return 1;
            }
            if (!options.Keep)
                fs::remove_all(profile.Root());
        }
    }
    for (const Program& program : programs)
        std::printf("%-6s medians: first frame %.1f ms, text under way %.1f ms, page %.1f ms\n", program.Name,
                    Median(program.FirstFrames), Median(program.TextUnderWay), Median(program.Times));
    const double app = Median(programs[0].Times);
    const double viewer = Median(programs[1].Times);
    std::printf("app_ms=%.1f viewer_ms=%.1f ratio=%.2f (medians of %d; goal: ratio at most 1.5; load %s before, %s after; "
                "%d cores)\n",
                app, viewer, app / viewer, options.Turns, loadBefore.c_str(), LoadAverage().c_str(),
                static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    return 0;
}

} // namespace

} // namespace start_from_outside

int main(int argc, char** argv)
{
    start_from_outside::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--turns" && hasValue)
            options.Turns = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--app" && hasValue)
            options.App = argv[++i];
        else if (argument == "--viewer" && hasValue)
            options.Viewer = argv[++i];
        else if (argument == "--shots" && hasValue)
            options.Shots = argv[++i];
        else if (argument == "--keep")
            options.Keep = true;
        else if (argument == "--app-env" && hasValue && std::strchr(argv[i + 1], '=')) {
            const std::string pair = argv[++i];
            options.AppVariables[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
        }
        else {
            std::fprintf(stderr, "usage: %s [--turns N] [--app PATH] [--viewer PATH] [--shots FOLDER] [--keep] "
                         "[--app-env NAME=VALUE]...\n", argv[0]);
            return 2;
        }
    }
    try {
        return start_from_outside::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "StartFromOutside: %s\n", error.what());
        return 1;
    }
}

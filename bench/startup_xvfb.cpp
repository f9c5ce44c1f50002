// Start-up as a user sees it: from exec to the first drawing in the program's top-level window,
// on the X server of $DISPLAY (Xvfb), two programs in interleaved rounds. The X DAMAGE extension
// reports the first drawing; the window is watched from its creation, before it can be drawn.
//
//   startup_xvfb <rounds> <program> <yardstick> [--trace]
//
// Prints one line per round and then the medians and the median of the per-round ratios as
// "key value" lines, and which libraries of later windows (Qt Charts, OpenGL, Print Support, SVG,
// image plugins) the program had mapped when it was drawn. Both programs run in a fresh temporary folder each
// round and are killed once drawn.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A window smaller than this is one of the toolkit's helpers, never the one the user looks at.
constexpr int MinimalSide = 100;
constexpr int TimeoutMs = 30000;

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
};

Display connect() {
    Display display;
    int screenNumber = 0;
    display.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "startup_xvfb: no X server at DISPLAY\n");
        std::exit(2);
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(display.connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup_xvfb: the X server lacks the DAMAGE extension\n");
        std::exit(2);
    }
    display.damageEvent = damage->first_event;
    xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
        display.connection, xcb_damage_query_version(display.connection, 1, 1), nullptr);
    std::free(version);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    display.root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection, display.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(display.connection);
    return display;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the last program run, user and system: less at the mercy of a busy machine.
double lastCpuMs = 0;
// The libraries of later windows that the last program run had mapped when it was drawn.
std::string lastLaterLibraries;

std::string laterLibrariesMapped(pid_t process) {
    static const char* const later[] = {"libQt6Charts.so",       "libQt6OpenGL.so", "libQt6OpenGLWidgets.so",
                                        "libQt6PrintSupport.so", "libQt6Svg.so",    "/imageformats/"};
    std::string maps;
    if (FILE* file = std::fopen(("/proc/" + std::to_string(process) + "/maps").c_str(), "r")) {
        char buffer[65536];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            maps.append(buffer, read);
        }
        std::fclose(file);
    }
    std::string found;
    for (const char* name : later) {
        if (maps.find(name) != std::string::npos) {
            if (!found.empty()) {
                found += ',';
            }
            found += name;
        }
    }
    return found.empty() ? "none" : found;
}

// Runs the program in folder and returns the time from exec to its first drawn large window, or
// a negative value when none was drawn in time.
double firstDrawnMs(Display& display, const std::string& program, const std::string& folder, bool trace) {
    while (xcb_generic_event_t* stale = xcb_poll_for_event(display.connection)) {
        std::free(stale);
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    struct Watched {
        bool large = false;
    };
    std::map<xcb_window_t, Watched> windows;
    double drawn = -1;
    const int fd = xcb_get_file_descriptor(display.connection);
    while (drawn < 0 && msSince(start) < TimeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(display.connection);
        if (!event) {
            pollfd waiting{fd, POLLIN, 0};
            poll(&waiting, 1, 100);
            if (xcb_connection_has_error(display.connection)) {
                break;
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == display.root) {
                windows[created->window].large =
                    created->width >= MinimalSide && created->height >= MinimalSide;
                xcb_damage_create(display.connection, xcb_generate_id(display.connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(display.connection);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (const auto found = windows.find(configured->window); found != windows.end()) {
                found->second.large = configured->width >= MinimalSide && configured->height >= MinimalSide;
            }
        } else if (type == display.damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            const auto found = windows.find(damaged->drawable);
            if (trace) {
                std::printf("  %8.2f ms damage on 0x%x, %dx%d\n", msSince(start), damaged->drawable,
                            damaged->area.width, damaged->area.height);
            }
            if (found != windows.end() && found->second.large && damaged->area.width >= MinimalSide &&
                damaged->area.height >= MinimalSide) {
                drawn = msSince(start);
                lastLaterLibraries = laterLibrariesMapped(child);
            }
        } else if (trace && type == XCB_MAP_NOTIFY) {
            std::printf("  %8.2f ms mapped 0x%x\n", msSince(start),
                        reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        }
        std::free(event);
    }
    kill(child, SIGKILL);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    lastCpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return drawn;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_xvfb <rounds> <program> <yardstick> [--trace]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::string program = argv[2];
    const std::string yardstick = argv[3];
    const bool trace = argc > 4 && std::strcmp(argv[4], "--trace") == 0;
    Display display = connect();
    char folderTemplate[] = "/tmp/startup_xvfb.XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (!made) {
        return 2;
    }
    const std::string folder = made;
    // One unmeasured round of each brings both into the page cache.
    firstDrawnMs(display, program, folder, false);
    firstDrawnMs(display, yardstick, folder, false);
    std::vector<double> programMs, yardstickMs, ratios, programCpu, yardstickCpu;
    std::string laterMapped = "none";
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in every other round, so that neither always follows the other.
        double a = 0, b = 0, aCpu = 0, bCpu = 0;
        const auto runProgram = [&] {
            a = firstDrawnMs(display, program, folder, trace);
            aCpu = lastCpuMs;
            if (lastLaterLibraries != "none") {
                laterMapped = lastLaterLibraries;
            }
        };
        const auto runYardstick = [&] {
            b = firstDrawnMs(display, yardstick, folder, trace);
            bCpu = lastCpuMs;
        };
        if (round % 2 == 0) {
            runProgram();
            runYardstick();
        } else {
            runYardstick();
            runProgram();
        }
        programCpu.push_back(aCpu);
        yardstickCpu.push_back(bCpu);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_xvfb: round %d: no window drawn\n", round + 1);
            return 1;
        }
        programMs.push_back(a);
        yardstickMs.push_back(b);
        ratios.push_back(a / b);
        std::printf("round %d %.2f %.2f %.3f cpu %.1f %.1f\n", round + 1, a, b, a / b, aCpu, bCpu);
    }
    std::printf("later_libraries_mapped %s\n", laterMapped.c_str());
    std::printf("program_cpu_ms %.1f\nyardstick_cpu_ms %.1f\n", median(programCpu), median(yardstickCpu));
    std::printf("program_ms %.2f\nyardstick_ms %.2f\nratio_median %.3f\nratio_min %.3f\nratio_max %.3f\n",
                median(programMs), median(yardstickMs), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::string cleanup = "rm -rf '" + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}

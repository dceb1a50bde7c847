// Start-up, footprint and idle figures of pinefort.exe against the baseline
// program, printed as Markdown tables. Run under Wine by
// scripts/run-benchmarks.sh; nothing here passes or fails.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "caption_probe.h"
#include "figures.h"
#include "process_figures.h"
#include "timed_start.h"
#include "unix_process.h"
#include "support/loopback_http_server.h"
#include "support/program_under_test.h"

namespace bench {
namespace {

constexpr double kDeadlineMs = 10000;
constexpr DWORD kSettleMs = 2000;
constexpr DWORD kIdleMs = 10000;
constexpr int kFootprintStarts = 3;
constexpr int kPhaseRuns = 5;

struct Subject {
  const char* label;
  std::wstring exe;             // inside its own program folder
  const wchar_t* windowClass;
  COLORREF frameColour = CLR_INVALID;  // the settled caption pixel
};

struct StartTimes {
  double firstRequestMs = -1;
  double firstFrameMs = -1;
  // Seen only when the phases are watched too.
  double createdMs = -1;    // the main window exists, still hidden
  double kitLoadedMs = -1;  // SkinKit.dll is mapped into the process
  double visibleMs = -1;
};

bool tracePixels = false;

std::string colourText(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

std::size_t pageRequests(const harness::LoopbackHttpServer& server) {
  std::size_t count = 0;
  for (const std::string& line : server.requestLines())
    if (line.rfind("GET /pinefort/", 0) == 0) ++count;
  return count;
}

// Polls every millisecond until the page request has arrived and the window
// shows its settled caption colour; with `phases`, also notes when the window
// was created and when the kit library was mapped (seen in the Linux
// process's maps, which does not disturb the program).
StartTimes watch(const TimedStart& start, const Subject& subject, const harness::LoopbackHttpServer& server,
                 bool phases = false) {
  const std::size_t before = pageRequests(server);
  StartTimes times;
  long unixPid = 0;
  while (times.firstRequestMs < 0 || times.firstFrameMs < 0) {
    const double now = start.elapsedMs();
    if (now > kDeadlineMs || ::WaitForSingleObject(start.process(), 0) == WAIT_OBJECT_0) break;
    if (times.firstRequestMs < 0 && pageRequests(server) > before) times.firstRequestMs = now;
    if (phases && times.createdMs < 0 && start.anyWindow(subject.windowClass)) times.createdMs = now;
    if (phases && !unixPid) unixPid = unixProcessOf(subject.exe);
    if (phases && unixPid && times.kitLoadedMs < 0 && hasMapped(unixPid, "SkinKit.dll")) times.kitLoadedMs = now;
    if (times.firstFrameMs < 0) {
      if (HWND window = start.visibleWindow(subject.windowClass)) {
        if (times.visibleMs < 0) times.visibleMs = now;
        const COLORREF pixel = captionPixel(window);
        if (tracePixels) std::printf("  %s %.1f ms: %s\n", subject.label, now, colourText(pixel).c_str());
        if (pixel == subject.frameColour) times.firstFrameMs = start.elapsedMs();
      }
    }
    ::Sleep(1);
  }
  return times;
}

HWND waitForWindow(const TimedStart& start, const wchar_t* windowClass) {
  while (start.elapsedMs() < kDeadlineMs) {
    if (HWND window = start.visibleWindow(windowClass)) return window;
    ::Sleep(5);
  }
  return nullptr;
}

// One start left to settle, to learn what its caption looks like when done.
// For the client's folder this is also the start that writes the library.
void learnFrameColour(Subject& subject) {
  TimedStart start(subject.exe);
  HWND window = waitForWindow(start, subject.windowClass);
  if (!window) {
    std::printf("warning: %s showed no window\n", subject.label);
    return;
  }
  ::Sleep(kSettleMs);
  subject.frameColour = captionPixel(window);
  start.close(subject.windowClass);
}

struct Series {
  std::vector<double> request, frame;
  void add(const StartTimes& t) {
    request.push_back(t.firstRequestMs);
    frame.push_back(t.firstFrameMs);
  }
};

StartTimes timedRun(const Subject& subject, const harness::LoopbackHttpServer& server, bool phases = false) {
  TimedStart start(subject.exe);
  const StartTimes times = watch(start, subject, server, phases);
  start.close(subject.windowClass);
  return times;
}

// A first start: a fresh folder each time, so the library is written.
StartTimes timedFirstRun(const Subject& client, const harness::LoopbackHttpServer& server) {
  harness::TempFolder folder;
  Subject fresh = client;
  fresh.exe = folder.file(L"pinefort.exe");
  ::CopyFileW(client.exe.c_str(), fresh.exe.c_str(), FALSE);
  return timedRun(fresh, server);
}

struct Footprint {
  std::vector<double> privateKiB, gdi, user;
  bool memoryFromLinux = false, gdiFromHandleTable = false, userAreWindows = false;
};

void measureFootprint(const Subject& subject, const harness::LoopbackHttpServer& server, Footprint& into) {
  for (int i = 0; i < kFootprintStarts; ++i) {
    TimedStart start(subject.exe);
    watch(start, subject, server);
    ::Sleep(kSettleMs);
    const Amount memory = privateKiB(start.process(), subject.exe);
    into.privateKiB.push_back(memory.value);
    into.memoryFromLinux = memory.fromLinux;
    const GuiObjects objects = guiObjects(start.process());
    into.gdi.push_back(objects.gdi);
    into.user.push_back(objects.user);
    into.gdiFromHandleTable = objects.gdiFromHandleTable;
    into.userAreWindows = objects.userAreWindows;
    start.close(subject.windowClass);
  }
}

struct Idle {
  double clientStartMs = -1, baselineStartMs = -1;  // used up to the start of the idle span
  double clientMs = -1, baselineMs = -1;
  bool fromLinux = false;
};

// Both programs started side by side, left alone for the idle span.
Idle measureIdle(const Subject& client, const Subject& baseline, const harness::LoopbackHttpServer& server) {
  TimedStart ours(client.exe), theirs(baseline.exe);
  watch(ours, client, server);
  watch(theirs, baseline, server);
  ::Sleep(kSettleMs);
  const Amount ours0 = cpuMilliseconds(ours.process(), client.exe);
  const Amount theirs0 = cpuMilliseconds(theirs.process(), baseline.exe);
  ::Sleep(kIdleMs);
  Idle idle;
  idle.clientStartMs = ours0.value;
  idle.baselineStartMs = theirs0.value;
  idle.clientMs = cpuMilliseconds(ours.process(), client.exe).value - ours0.value;
  idle.baselineMs = cpuMilliseconds(theirs.process(), baseline.exe).value - theirs0.value;
  idle.fromLinux = ours0.fromLinux;
  ours.close(client.windowClass);
  theirs.close(baseline.windowClass);
  return idle;
}

std::string ms(double value) { return value < 0 ? "-" : fixed(value, 1); }
double ratio(double ours, double theirs) { return ours < 0 || theirs <= 0 ? -1 : ours / theirs; }

// Median of the ratios of runs made in the same round: drift of the machine
// between rounds cancels out.
double pairedRatio(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i) ratios.push_back(ratio(ours[i], theirs[i]));
  return median(ratios);
}

void printStartTable(int runs, const Series& client, const Series& baseline, const Series& first) {
  const double request = median(client.request), requestBase = median(baseline.request);
  const double frame = median(client.frame), frameBase = median(baseline.frame);
  const double firstFrame = median(first.frame), firstRequest = median(first.request);
  std::printf("\n### Start-up (medians of %d alternating runs, ms from process creation)\n\n", runs);
  std::printf("The verdict reads the ratio of the medians; the same-round ratio is the median of the %d\n"
              "ratios of starts made in the same round, which drift of the machine does not move.\n\n", runs);
  std::printf("| Moment | pinefort.exe (second start) | baseline | ours / baseline | same-round ratio | goal | verdict |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  std::printf("| (a) first GET /pinefort/ at the loopback server | %s | %s | %s | %s | <= 1.05 | %s |\n",
              ms(request).c_str(), ms(requestBase).c_str(), fixed(ratio(request, requestBase), 3).c_str(),
              fixed(pairedRatio(client.request, baseline.request), 3).c_str(),
              ratioVerdict(ratio(request, requestBase), 1.05).c_str());
  std::printf("| (b) main window visible, first skinned frame | %s | %s | %s | %s | <= 1.10 | %s |\n", ms(frame).c_str(),
              ms(frameBase).c_str(), fixed(ratio(frame, frameBase), 3).c_str(),
              fixed(pairedRatio(client.frame, baseline.frame), 3).c_str(),
              ratioVerdict(ratio(frame, frameBase), 1.10).c_str());
  std::printf("\n| Moment | pinefort.exe first start (library written) | second start | first / second |\n");
  std::printf("|---|---|---|---|\n");
  std::printf("| (a) first GET /pinefort/ | %s | %s | %s |\n", ms(firstRequest).c_str(), ms(request).c_str(),
              fixed(ratio(firstRequest, request), 3).c_str());
  std::printf("| (b) first skinned frame | %s | %s | %s |\n", ms(firstFrame).c_str(), ms(frame).c_str(),
              fixed(ratio(firstFrame, frame), 3).c_str());
  const int missing = countMissing(client.frame) + countMissing(baseline.frame) + countMissing(first.frame) +
                      countMissing(client.request) + countMissing(baseline.request) + countMissing(first.request);
  if (missing) std::printf("\n%d moments were not seen within %.0f s and are left out.\n", missing, kDeadlineMs / 1000);
}

void printFootprintTable(const Footprint& client, const Footprint& baseline) {
  const double memory = median(client.privateKiB), memoryBase = median(baseline.privateKiB);
  const double gdi = median(client.gdi), gdiBase = median(baseline.gdi);
  const double user = median(client.user), userBase = median(baseline.user);
  std::printf("\n### Footprint after start-up (medians of %d starts, %lu ms after the first frame)\n\n",
              kFootprintStarts, static_cast<unsigned long>(kSettleMs));
  std::printf("| Figure | pinefort.exe | baseline | above baseline | goal | verdict |\n");
  std::printf("|---|---|---|---|---|---|\n");
  std::printf("| private memory%s, KiB | %.0f | %.0f | %.0f | <= 2048 | %s |\n",
              client.memoryFromLinux ? " (RssAnon of the Linux process: Wine reports no PrivateUsage)"
                                     : " (PrivateUsage)",
              memory, memoryBase,
              memory - memoryBase, amountVerdict(memory - memoryBase, 2048, "KiB").c_str());
  std::printf("| GDI objects%s | %.0f | %.0f | %.0f | <= 40 | %s |\n",
              client.gdiFromHandleTable ? " (entries in the process's GDI handle table)" : "", gdi, gdiBase,
              gdi - gdiBase, gdi < 0 ? "not measured" : amountVerdict(gdi - gdiBase, 40, "objects").c_str());
  std::printf("| USER objects%s | %.0f | %.0f | %.0f | - | - |\n",
              client.userAreWindows ? " (windows only: GetGuiResources is not implemented)" : "", user, userBase,
              user - userBase);
}

void printIdleTable(const Idle& idle) {
  std::printf("\n### Idle (%lu s after start-up, both programs left alone)\n\n", static_cast<unsigned long>(kIdleMs / 1000));
  std::printf("| Figure | pinefort.exe | baseline | goal | verdict |\n");
  std::printf("|---|---|---|---|---|\n");
  std::printf("| CPU time used by start-up and %lu s of settling, ms | %s | %s | - | - |\n",
              static_cast<unsigned long>(kSettleMs / 1000), ms(idle.clientStartMs).c_str(),
              ms(idle.baselineStartMs).c_str());
  std::printf("| CPU time used while idle%s, ms | %s | %s | ~0 beyond baseline | %s |\n",
              idle.fromLinux ? " (utime + stime of the Linux process, 10 ms steps)" : " (user + kernel)",
              ms(idle.clientMs).c_str(), ms(idle.baselineMs).c_str(),
              idle.clientMs < 0 ? "not measured" : idle.clientMs - idle.baselineMs <= 20 ? "met" : "missed");
}

// Where the start-up time goes: a few more runs of each, watched closely.
void printPhaseTable(const std::vector<StartTimes>& client, const std::vector<StartTimes>& baseline) {
  auto column = [](const std::vector<StartTimes>& runs, double StartTimes::*field) {
    std::vector<double> values;
    for (const StartTimes& t : runs) values.push_back(t.*field);
    return ms(median(values));
  };
  std::printf("\n### Where the start-up time goes (medians of %zu closely watched runs each, ms)\n\n", client.size());
  std::printf("| Moment | pinefort.exe (second start) | baseline |\n|---|---|---|\n");
  std::printf("| main window created (hidden) | %s | %s |\n", column(client, &StartTimes::createdMs).c_str(),
              column(baseline, &StartTimes::createdMs).c_str());
  std::printf("| first GET /pinefort/ | %s | %s |\n", column(client, &StartTimes::firstRequestMs).c_str(),
              column(baseline, &StartTimes::firstRequestMs).c_str());
  std::printf("| SkinKit.dll mapped | %s | - |\n", column(client, &StartTimes::kitLoadedMs).c_str());
  std::printf("| main window visible | %s | %s |\n", column(client, &StartTimes::visibleMs).c_str(),
              column(baseline, &StartTimes::visibleMs).c_str());
  std::printf("| first (skinned) frame | %s | %s |\n", column(client, &StartTimes::firstFrameMs).c_str(),
              column(baseline, &StartTimes::firstFrameMs).c_str());
}

int run(int runs) {
  harness::LoopbackHttpServer server(BENCH_GAME_PORT);
  if (!server.listening()) {
    std::printf("error: cannot listen on 127.0.0.1:%d (in use?)\n", BENCH_GAME_PORT);
    return 2;
  }
  harness::TempFolder clientFolder, baselineFolder;
  Subject client{"pinefort.exe", clientFolder.file(L"pinefort.exe"), L"PinefortMainWindow"};
  Subject baseline{"baseline", baselineFolder.file(L"pinefort-baseline.exe"), L"PinefortBaselineWindow"};
  if (!::CopyFileW(harness::windowsPathOf(BENCH_CLIENT).c_str(), client.exe.c_str(), FALSE) ||
      !::CopyFileW(harness::windowsPathOf(BENCH_BASELINE).c_str(), baseline.exe.c_str(), FALSE)) {
    std::printf("error: cannot copy the programs into their folders\n");
    return 2;
  }
  learnFrameColour(client);  // also writes the library: later starts are second starts
  learnFrameColour(baseline);
  std::printf("\nCaption pixel once settled: pinefort.exe %s, baseline %s, the system's active caption colour %s.\n",
              colourText(client.frameColour).c_str(), colourText(baseline.frameColour).c_str(),
              colourText(::GetSysColor(COLOR_ACTIVECAPTION)).c_str());
  if (client.frameColour == ::GetSysColor(COLOR_ACTIVECAPTION))
    std::printf("warning: the client's caption has the system colour: is the skin applied?\n");

  Series ours, theirs, first;
  // The three kinds of start take turns, and each round shifts who goes first.
  for (int round = 0; round < runs; ++round) {
    for (int turn = 0; turn < 3; ++turn) {
      switch ((round + turn) % 3) {
        case 0: ours.add(timedRun(client, server)); break;
        case 1: theirs.add(timedRun(baseline, server)); break;
        case 2: first.add(timedFirstRun(client, server)); break;
      }
    }
  }
  printStartTable(runs, ours, theirs, first);

  Footprint ourFootprint, theirFootprint;
  measureFootprint(client, server, ourFootprint);
  measureFootprint(baseline, server, theirFootprint);
  printFootprintTable(ourFootprint, theirFootprint);

  std::vector<StartTimes> ourPhases, theirPhases;
  for (int i = 0; i < kPhaseRuns; ++i) {
    ourPhases.push_back(timedRun(client, server, true));
    theirPhases.push_back(timedRun(baseline, server, true));
  }
  printPhaseTable(ourPhases, theirPhases);

  printIdleTable(measureIdle(client, baseline, server));
  return 0;
}

}  // namespace
}  // namespace bench

int wmain(int argc, wchar_t** argv) {
  int runs = 15;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::wcscmp(argv[i], L"--runs") == 0) runs = std::max(1, _wtoi(argv[i + 1]));
  for (int i = 1; i < argc; ++i)
    if (std::wcscmp(argv[i], L"--trace") == 0) bench::tracePixels = true;
  return bench::run(runs);
}

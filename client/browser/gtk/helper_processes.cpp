#include "helper_processes.h"

#include <glib.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace browser::gtk {
namespace {

// The live (not yet ended) children of this process whose name says they are
// the engine's. /proc/<pid>/stat: "pid (comm) state ppid ...".
std::vector<pid_t> engineChildren() {
  std::vector<pid_t> found;
  g_autoptr(GDir) proc = g_dir_open("/proc", 0, nullptr);
  if (!proc) return found;
  const pid_t self = ::getpid();
  while (const char* entry = g_dir_read_name(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string path = std::string("/proc/") + entry + "/stat";
    g_autofree gchar* stat = nullptr;
    if (!g_file_get_contents(path.c_str(), &stat, nullptr, nullptr)) continue;
    const char* open = std::strchr(stat, '(');
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    long parent = 0;
    if (open && close && close > open && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == self &&
        state != 'Z' && state != 'X' && std::strncmp(open + 1, "WebKit", std::strlen("WebKit")) == 0)
      found.push_back(static_cast<pid_t>(pid));
  }
  return found;
}

}  // namespace

void endHelperProcesses(int boundMilliseconds) {
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(boundMilliseconds) * 1000;
  // The engine talks to its helpers and reaps them from the main context: keep it running meanwhile.
  while (!engineChildren().empty() && g_get_monotonic_time() < deadline) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(10 * 1000);
  }
  for (const pid_t pid : engineChildren()) ::kill(pid, SIGKILL);
}

}  // namespace browser::gtk

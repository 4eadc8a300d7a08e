// Memory soak run under Wine by hand: the program's own start-up, then cycles of capture,
// brighter, grey, save, the message answered "Отмена", and delete, all in one process, driven
// from a thread timer inside the program's own message loops. Prints the process's memory after
// cycles 10, 100 and 1000 (and every further power of ten). Not a test: it asserts nothing, but
// it says so and stops when a cycle stalls.
//
//   wine soak.exe [cycles] [save type 0-4]      (run it in a scratch working folder)
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "kit/bitmaps.h"
#include "kit/kit.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace {

enum class Step { Capture, Brighter, Grey, Save, Answer, Delete, Deleting };
const char* const kSteps[] = {"capture", "brighter", "grey", "save", "answer", "delete",
                              "deleting"};
const char* const kExtensions[] = {".bmp", ".jpg", ".gif", ".tif", ".png"};

int g_cycles = 1000;
int g_saveType = 0;
int g_done = 0;
Step g_step = Step::Capture;
std::string g_snapshot;
ULONGLONG g_stepSince = 0;
constexpr ULONGLONG kStallMs = 15000;

// The private bytes are the process's commit (PagefileUsage; Wine leaves PrivateUsage at 0).
void Report(const char* when) {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  std::printf("%-12s working set %7llu kB  private bytes %7llu kB  live bitmaps %d\n", when,
              static_cast<unsigned long long>(pmc.WorkingSetSize / 1024),
              static_cast<unsigned long long>(pmc.PagefileUsage / 1024), kit::LiveBitmaps());
  std::fflush(stdout);
}

bool Reported(int cycle) {
  for (int n = 10; n <= cycle; n *= 10)
    if (n == cycle) return true;
  return cycle == 1;
}

// Sends a menu command of the snapshot as its window gets it when the user picks the item.
void Command(const char* caption) {
  kit::detail::WindowRecord& w = kit::detail::FindWindowRecord(g_snapshot);
  const std::wstring wanted = kit::Wide(caption);
  for (const kit::detail::MenuItemRecord& item : w.menuItems)
    if (item.caption == wanted) {
      PostMessageW(w.hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
      return;
    }
  std::printf("no menu item \"%s\"\n", caption);
  std::fflush(stdout);
  ExitProcess(2);
}

void Advance(Step next) {
  g_step = next;
  g_stepSince = GetTickCount64();
}

// The latest snapshot's name: the kit knows it as the window defined last.
std::string NewestSnapshot() {
  std::string newest;
  for (kit::detail::WindowRecord* w : kit::detail::AllWindows())
    if (w->name.rfind("Area", 0) == 0) newest = w->name;
  return newest;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (GetTickCount64() - g_stepSince > kStallMs) {
    std::printf("stalled at cycle %d in step \"%s\"\n", g_done + 1,
                kSteps[static_cast<int>(g_step)]);
    Report("at the stall");
    ExitProcess(2);
  }
  switch (g_step) {
    case Step::Capture: {
      if (g_done == g_cycles) {
        kit::Release("WinSpl");  // ends the process
        return;
      }
      Advance(Step::Brighter);
      CAPTUREZONA(AZONARCHW);  // returns once the snapshot has gone
      if (g_step != Step::Deleting) return;  // a stall report ends the process
      ++g_done;
      const std::string saved = PATHAREA + g_snapshot + kExtensions[g_saveType];
      DeleteFileW(kit::Wide(saved).c_str());
      if (Reported(g_done)) Report(("cycle " + std::to_string(g_done)).c_str());
      Advance(Step::Capture);
      return;
    }
    case Step::Brighter:
      g_snapshot = NewestSnapshot();
      if (g_snapshot.empty()) return;
      Command("Увеличить яркость");
      Advance(Step::Grey);
      return;
    case Step::Grey:
      Command("В отенки серого");
      Advance(Step::Save);
      return;
    case Step::Save: {
      static const char* const kSaves[] = {"Соранить в формате BMP", "Соранить в формате JPG",
                                           "Соранить в формате GIF", "Соранить в формате TIF",
                                           "Соранить в формате PNG"};
      Command(kSaves[g_saveType]);
      Advance(Step::Answer);
      return;
    }
    case Step::Answer: {
      if (!kit::IsDefined("WinMsg")) return;
      const HWND cancel = kit::Handle("WinMsg", "But2");
      PostMessageW(kit::Handle("WinMsg"), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(cancel), BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      Advance(Step::Delete);
      return;
    }
    case Step::Delete:
      if (kit::IsDefined("WinMsg")) return;
      Command("Удалить снимок");
      Advance(Step::Deleting);
      return;
    case Step::Deleting:
      return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_cycles = std::atoi(argv[1]);
  if (argc > 2) g_saveType = std::atoi(argv[2]) % 5;
  std::printf("%d cycles, saves as %s\n", g_cycles, kExtensions[g_saveType]);
  kit::ShowFatalErrors(false);
  kit::Guarded([] {
    kit::Start();
    Advance(Step::Capture);
    SetTimer(nullptr, 0, 5, Tick);
    Report("start");
    MAIN();
  });
  return 0;
}

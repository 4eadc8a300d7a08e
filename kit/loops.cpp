// Message loops. Each destruction of one of the kit's windows ends exactly one loop, the innermost
// running. The destructions are counted here rather than left to WM_QUIT, which the system
// coalesces when several arrive together.
#include <windows.h>

#include "kit/kit.h"
#include "kit/loops.h"
#include "kit/parts.h"
#include "kit/registry.h"

namespace kit {
namespace {
int g_depth = 0;
int g_pendingEnds = 0;  // destructions not yet answered by the end of a loop
unsigned long g_destroyed = 0;  // every destruction so far

bool DialogKey(MSG& msg) {
  HWND active = GetActiveWindow();
  return active && detail::RecordOf(active) && IsDialogMessageW(active, &msg);
}
}  // namespace

namespace detail {
void Dispatch(MSG msg) {
  if (DialogKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void NoteWindowDestroyed() {
  ++g_destroyed;
  if (g_pendingEnds < g_depth) ++g_pendingEnds;
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes a waiting loop
}

void RunLoop() {
  ++g_depth;
  MSG msg;
  while (g_pendingEnds == 0) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;  // a WM_QUIT from elsewhere ends this loop too
    Dispatch(msg);
  }
  if (g_pendingEnds > 0) --g_pendingEnds;
  --g_depth;
}
}  // namespace detail

void DoEvents() {
  const detail::PendingStep step;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    detail::Dispatch(msg);
  }
}

void Pause(int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms > 0 ? ms : 0);
  do {
    Sleep(20);
  } while (GetTickCount64() < end);
}

int LoopDepth() { return g_depth; }

void WaitForInput(unsigned ms) {
  const ULONGLONG limit = ms == 0 ? 2147483647ULL : ms;
  const ULONGLONG start = GetTickCount64();
  const unsigned long destroyedBefore = g_destroyed;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      switch (msg.message) {
        case WM_QUIT:
          PostQuitMessage(static_cast<int>(msg.wParam));
          return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          return;  // consumed
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
          detail::Dispatch(msg);  // the press still reaches its window
          return;
        default:
          detail::Dispatch(msg);
      }
      if (g_destroyed != destroyedBefore) return;
    }
    const ULONGLONG elapsed = GetTickCount64() - start;
    if (elapsed >= limit) return;
    const ULONGLONG left = limit - elapsed;
    MsgWaitForMultipleObjects(0, nullptr, FALSE,
                              static_cast<DWORD>(left < 0x7FFFFFFFULL ? left : 0x7FFFFFFFULL),
                              QS_ALLINPUT);
  }
}

}  // namespace kit

// Hot keys: registered for a window, dropped whenever a window of the program is deactivated and
// registered again when their window gets the focus; acted on only while their window is the
// foreground window. Their identifiers have a range of their own and are given back when their
// window goes.
#include <set>

#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/registry.h"

namespace kit {
namespace detail {
namespace {

std::set<int>& UsedIds() {
  static std::set<int> ids;
  return ids;
}

// System hot-key identifiers of an application lie in 0x0000 to 0xBFFF; the lowest free one.
int NewHotKeyId() {
  int id = 1;
  for (int used : UsedIds()) {
    if (used != id) break;
    ++id;
  }
  if (id > 0xBFFF) throw Error("No hot-key identifier is free");
  UsedIds().insert(id);
  return id;
}

}  // namespace

void ReleaseHotKeysOf(WindowRecord& w) {
  for (const HotKeyRecord& k : w.hotKeys) {
    UnregisterHotKey(w.hwnd, k.id);
    UsedIds().erase(k.id);
  }
  w.hotKeys.clear();
}

void UnregisterAllHotKeys() {
  for (WindowRecord* w : AllWindows())
    for (const HotKeyRecord& k : w->hotKeys) UnregisterHotKey(w->hwnd, k.id);
}

void RegisterHotKeysOf(WindowRecord& w) {
  for (const HotKeyRecord& k : w.hotKeys) RegisterHotKey(w.hwnd, k.id, k.modifiers, k.vk);
}

void OnHotKey(int id) {
  for (WindowRecord* w : AllWindows())
    for (const HotKeyRecord& k : w->hotKeys)
      if (k.id == id) {
        if (GetForegroundWindow() == w->hwnd) RunAction(k.action, w->name);
        return;
      }
}

}  // namespace detail

void DefineHotKey(UINT virtualKey, UINT modifiers, Action action) {
  detail::WindowRecord& w = detail::DefiningWindow();
  detail::HotKeyRecord k;
  k.id = detail::NewHotKeyId();
  k.vk = virtualKey;
  k.modifiers = modifiers;
  k.action = std::move(action);
  RegisterHotKey(w.hwnd, k.id, k.modifiers, k.vk);
  w.hotKeys.push_back(std::move(k));
}

}  // namespace kit

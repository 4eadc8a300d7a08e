// Hot keys: registered for a window, dropped whenever a window of the program is deactivated and
// registered again when their window gets the focus; acted on only while their window is the
// foreground window and no menu of the program is open. Their identifiers have a range of their
// own and are given back when their window goes.
//
// The system sends the activation and focus messages of several windows in its own order, so a
// deactivation can come after the focus that registered a hot key. While its hot key is not
// registered, the key reaches the window that has the focus as a plain key press, and that press
// then acts as the hot key would: a hot key works whenever its window is in the foreground,
// whatever order those messages came in. The system turns the press of a registered hot key into
// its hot-key message and queues no key message for it, so a press never acts twice; and one
// made while the hot key was dropped acts even when the focus has registered it again by the time
// the press is handled.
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
  // Held during a step, it is asked again afterwards whether its window is still in front.
  if (InPendingStep()) return RunInput([id] { OnHotKey(id); });
  if (MenuOpen()) return;  // the action would run inside the menu's own loop
  for (WindowRecord* w : AllWindows())
    for (const HotKeyRecord& k : w->hotKeys)
      if (k.id == id) {
        if (GetForegroundWindow() == w->hwnd) RunCommand(*w, k.action);
        return;
      }
}

namespace {

UINT ModifiersDown() {
  auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  UINT mods = 0;
  if (down(VK_MENU)) mods |= MOD_ALT;
  if (down(VK_CONTROL)) mods |= MOD_CONTROL;
  if (down(VK_SHIFT)) mods |= MOD_SHIFT;
  if (down(VK_LWIN) || down(VK_RWIN)) mods |= MOD_WIN;
  return mods;
}

}  // namespace

int HotKeyOfKey(const WindowRecord& w, UINT virtualKey) {
  for (const HotKeyRecord& k : w.hotKeys)
    if (k.vk == virtualKey && k.modifiers == ModifiersDown()) return k.id;
  return 0;
}

bool OnHotKeyAsKey(WindowRecord& w, UINT virtualKey) {
  const int id = HotKeyOfKey(w, virtualKey);
  if (id) OnHotKey(id);
  return id != 0;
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

// The library's message box shown for real: its place and controls in both styles, the results
// of its buttons and keys, the buttons' colours under the mouse read from the screen, modality,
// and the fatal errors of the calls it does not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/app.h"
#include "core/message_layout.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

using Buttons = std::optional<std::vector<std::string>>;
const Buttons kPair = std::vector<std::string>{"Да", "Нет"};

constexpr core::Rgb kHover{220, 220, 255}, kResting{204, 204, 239};

std::string Text(HWND hwnd) {
  wchar_t text[256]{};
  GetWindowTextW(hwnd, text, 256);
  char narrow[768]{};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

core::Rgb ScreenPixel(POINT p) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(nullptr, dc);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

std::string Describe(core::Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A child control as the user's side sees it: class, text, rectangle in the client area.
struct Child {
  std::string kind, text;
  RECT at;
};

// What the user's side saw while the box was up.
struct Seen {
  HWND hwnd = nullptr;
  RECT window{};
  POINT clientOrigin{};  // on the screen
  RECT client{};
  LONG style = 0;
  std::string title;
  std::vector<Child> children;
  bool parentEnabled = true;
  bool stuck = false;  // still up after the user's act

  const Child* Find(const std::string& kind, const std::string& text) const {
    for (const Child& c : children)
      if (c.kind == kind && c.text == text) return &c;
    return nullptr;
  }
  POINT OnScreen(const RECT& r, int dx, int dy) const {
    return {clientOrigin.x + r.left + dx, clientOrigin.y + r.top + dy};
  }
};

void AltF4(const Seen&) { kittest::AltF4(); }

class LibraryMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    SETAPPSTATE("C:\\");
    kittest::MouseMove(1270, 1010);  // far from where any box appears
    kit::WindowSpec spec;
    spec.x = spec.y = 40;
    spec.onLeftPress = [this] { ++parentPresses_; };
    kittest::BeginPlainWindow("A", spec);
    kit::EndWindow();
    kit::Activate("A", /*wait=*/false);
    SetForegroundWindow(kit::Handle("A"));
    kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("A"); });
  }
  void TearDown() override { kittest::CloseTestWindows(); }

  // The user's side, on a second thread: waits until the box is in front with its controls,
  // notes what it sees, then acts on it.
  std::thread User(std::function<void(const Seen&)> act) {
    HWND parent = kit::Handle("A");
    return std::thread([this, parent, act] {
      HWND shown = nullptr;
      for (int i = 0; i < 250 && !shown; ++i, Sleep(20)) {
        HWND fg = GetForegroundWindow();
        if (fg && fg != parent && IsWindowVisible(fg) && GetWindow(fg, GW_CHILD)) shown = fg;
      }
      if (!shown) return;
      seen_.hwnd = shown;
      GetWindowRect(shown, &seen_.window);
      GetClientRect(shown, &seen_.client);
      ClientToScreen(shown, &seen_.clientOrigin);
      seen_.style = GetWindowLongW(shown, GWL_STYLE);
      seen_.title = Text(shown);
      for (HWND c = GetWindow(shown, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[64]{};
        GetClassNameW(c, cls, 64);
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, shown, reinterpret_cast<POINT*>(&r), 2);
        seen_.children.push_back({std::wstring(cls) == L"Button" ? "button" : "label", Text(c), r});
      }
      seen_.parentEnabled = IsWindowEnabled(parent) != FALSE;
      act(seen_);
      // A user's act that missed must not leave the test waiting for ever.
      for (int i = 0; i < 250 && IsWindow(shown); ++i) Sleep(20);
      if (IsWindow(shown)) {
        seen_.stuck = true;
        PostMessageW(shown, WM_CLOSE, 0, 0);
      }
    });
  }

  // Shows the box, lets the user act, and gives the result.
  int Run(const std::optional<std::string>& title, const std::string& text, const Buttons& buttons,
          std::optional<int> style, std::function<void(const Seen&)> act) {
    seen_ = Seen{};
    kittest::MouseMove(1270, 1010);  // the last press may have left the mouse over a button
    std::thread user = User(std::move(act));
    const int result = MSGMY(title, text, buttons, style);
    user.join();
    EXPECT_TRUE(seen_.hwnd) << "the box never came to the front";
    EXPECT_FALSE(seen_.stuck) << "the box stayed up";
    EXPECT_FALSE(kit::IsDefined("WinMsg"));
    kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("A"); });
    return result;
  }

  static void Press(const Seen& s, const std::string& caption) {
    const Child* b = s.Find("button", caption);
    if (!b) return;
    const POINT p = s.OnScreen(b->at, 60, 15);
    kittest::Click(p.x, p.y);
  }

  static bool WaitForPixel(POINT p, core::Rgb want) {
    for (int i = 0; i < 500; ++i, Sleep(20))
      if (ScreenPixel(p) == want) return true;
    return false;
  }

  // Moves the mouse to (x, y) and waits for the pixel at p to become want. A busy machine can
  // lose a pointer motion between X and Wine, so the move is sent again while waiting, a pixel
  // aside each other time, since a move to where the pointer already is moves nothing.
  static bool MoveUntilPixel(int x, int y, POINT p, core::Rgb want) {
    for (int i = 0; i < 500; ++i, Sleep(20)) {
      if (i % 50 == 0) kittest::MouseMove(x + i / 50 % 2, y);
      if (ScreenPixel(p) == want) return true;
    }
    return false;
  }

  Seen seen_;
  int parentPresses_ = 0;
};

TEST_F(LibraryMessage, BothStylesAreCentredSizedAndLaidOutFromTheirText) {
  struct Case {
    std::optional<std::string> title;
    std::string text;
    Buttons buttons;
    std::optional<int> style;
    bool framed;
  };
  const std::string wide = "A line long enough to be wider than the narrowest box of all";
  const Case cases[] = {
      {"Заголовок", "Первая строка\r\n\r\nВторая", kPair, std::nullopt, true},
      {std::nullopt, wide, std::nullopt, 1, true},
      {"", "Пустой заголовок", std::nullopt, 1, true},
      {"Итог", wide + "\r\nshort", kPair, 0, false},
  };
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const core::MessageLines lines = core::SplitMessageLines(c.text);
    // Measured as the box measures it: in the active window's context, here the parent's.
    const int W = std::max(300, kit::TextWidth(lines.longest) + 60);
    const int H = (c.title ? 100 : 80) + 20 * lines.count;
    int result = 0;
    core::Rgb backPixel{}, framePixel{};
    const core::Rgb back = c.framed ? core::Rgb{200, 200, 245} : core::Rgb{255, 255, 255};
    result = Run(c.title, c.text, c.buttons, c.style, [&](const Seen& s) {
      // Right of the label and left of the right edge; then the bottom-left corner.
      const POINT inside = s.OnScreen(s.client, s.client.right - 4, s.client.bottom / 2);
      const POINT corner = s.OnScreen(s.client, 0, s.client.bottom - 1);
      WaitForPixel(inside, back);
      backPixel = ScreenPixel(inside);
      if (c.framed) WaitForPixel(corner, {96, 96, 148});
      framePixel = ScreenPixel(corner);
      Press(s, c.buttons ? (*c.buttons)[1] : "Ok");
    });
    EXPECT_EQ(result, 2);
    const Seen& s = seen_;
    ASSERT_TRUE(s.hwnd);
    EXPECT_FALSE(s.parentEnabled);
    EXPECT_EQ(s.window.right - s.window.left, W);
    EXPECT_EQ(s.window.bottom - s.window.top, H);
    EXPECT_EQ(s.window.left, (GetSystemMetrics(SM_CXSCREEN) - W) / 2);
    EXPECT_EQ(s.window.top, (work.bottom - work.top - H) / 2);
    EXPECT_EQ((s.style & WS_CAPTION) == WS_CAPTION, !c.framed);
    EXPECT_EQ(s.style & (WS_SYSMENU | WS_THICKFRAME), 0);
    const int clientW = s.client.right, clientH = s.client.bottom;
    if (c.framed) {
      EXPECT_EQ(clientW, W);
      EXPECT_EQ(clientH, H);
      EXPECT_EQ(Describe(framePixel), Describe({96, 96, 148}));
    } else {
      EXPECT_EQ(s.title, "   " + *c.title);
    }
    EXPECT_EQ(Describe(backPixel), Describe(back));

    const int labelTop = !c.framed ? 15 : c.title ? 40 : 20;
    const Child* label = s.Find("label", c.text);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->at.left, 5);
    EXPECT_EQ(label->at.top, labelTop);
    EXPECT_EQ(label->at.right, clientW - 5);
    EXPECT_EQ(label->at.bottom - label->at.top, 20 * lines.count);

    std::vector<std::pair<std::string, int>> buttons;
    if (c.buttons)
      buttons = {{(*c.buttons)[0], (W - 250) / 2}, {(*c.buttons)[1], (W + 10) / 2}};
    else
      buttons = {{"Ok", (W - 120) / 2}};
    int buttonCount = 0;
    for (const Child& child : s.children) buttonCount += child.kind == "button";
    EXPECT_EQ(buttonCount, static_cast<int>(buttons.size()));
    for (const auto& [caption, left] : buttons) {
      const Child* b = s.Find("button", caption);
      ASSERT_TRUE(b) << caption;
      EXPECT_EQ(b->at.left, left) << caption;
      EXPECT_EQ(b->at.top, clientH - 40) << caption;
      EXPECT_EQ(b->at.right - b->at.left, 120) << caption;
      EXPECT_EQ(b->at.bottom - b->at.top, 30) << caption;
    }

    // The frame's four edges, and a caption bar only with a title.
    int edges = 0;
    for (const Child& child : s.children) {
      const RECT& r = child.at;
      edges += child.kind == "label" && child.text.empty() &&
               ((r.left == 0 && r.top == 0 && r.right == W - 2 && r.bottom == 2) ||
                (r.left == 0 && r.top == 0 && r.right == 2 && r.bottom == H - 2) ||
                (r.left == 0 && r.top == H - 2 && r.right == W - 2 && r.bottom == H) ||
                (r.left == W - 2 && r.top == 0 && r.right == W && r.bottom == H));
    }
    EXPECT_EQ(edges, c.framed ? 4 : 0);
    const bool framedWithTitle = c.framed && c.title;
    // An empty title's bar has the edges' empty text: it is the one that reaches down to 26.
    const Child* bar = nullptr;
    for (const Child& child : s.children)
      if (framedWithTitle && child.kind == "label" && child.text == *c.title &&
          child.at.bottom == 26)
        bar = &child;
    if (framedWithTitle) {
      ASSERT_TRUE(bar);
      EXPECT_EQ(bar->at.left, 0);
      EXPECT_EQ(bar->at.top, 1);
      EXPECT_EQ(bar->at.right, W - 2);
      EXPECT_EQ(bar->at.bottom, 26);
    }
    int barLike = 0;
    for (const Child& child : s.children)
      barLike += child.kind == "label" && child.at.top == 1 && child.at.bottom == 26;
    EXPECT_EQ(barLike, framedWithTitle ? 1 : 0);
  }
  EXPECT_TRUE(IsWindowEnabled(kit::Handle("A")));
  EXPECT_EQ(parentPresses_, 0);
}

TEST_F(LibraryMessage, OnlyTheFirstOfTwoButtonsGivesOne) {
  const auto keys = [](std::vector<WORD> vks) {
    return [vks](const Seen&) {
      for (WORD vk : vks) {
        kittest::Key(vk);
        Sleep(30);
      }
    };
  };
  struct Case {
    const char* what;
    Buttons buttons;
    int style;
    std::function<void(const Seen&)> act;
    int result;
  };
  const Case cases[] = {
      {"Ok", std::nullopt, 1, [](const Seen& s) { Press(s, "Ok"); }, 2},
      {"first", kPair, 1, [](const Seen& s) { Press(s, "Да"); }, 1},
      {"second", kPair, 0, [](const Seen& s) { Press(s, "Нет"); }, 2},
      {"first in the title-bar style", kPair, 0, [](const Seen& s) { Press(s, "Да"); }, 1},
      {"Alt+F4", kPair, 1, AltF4, 2},
      {"Tab, Enter", kPair, 1, keys({VK_TAB, VK_RETURN}), 1},
      {"Tab, Tab, Enter", kPair, 0, keys({VK_TAB, VK_TAB, VK_RETURN}), 2},
      {"Tab, Space on Ok", std::nullopt, 1, keys({VK_TAB, VK_SPACE}), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("Вопрос", "Продолжить?", c.buttons, c.style, c.act), c.result) << c.what;
  }
}

TEST_F(LibraryMessage, AButtonLightensUnderTheMouseAndDarkensWhenItLeaves) {
  for (int style : {1, 0}) {
    SCOPED_TRACE(style);
    std::string restingFirst, restingSecond, over, left;
    Run("Цвета", "Наведите мышь", kPair, style, [&](const Seen& s) {
      const Child* first = s.Find("button", "Да");
      const Child* second = s.Find("button", "Нет");
      if (!first || !second) return;
      // Inside the button, clear of its caption, its edge and its focus rectangle.
      const POINT a = s.OnScreen(first->at, 10, 8), b = s.OnScreen(second->at, 10, 8);
      restingFirst = Describe(ScreenPixel(a));
      restingSecond = Describe(ScreenPixel(b));
      MoveUntilPixel(a.x, a.y, a, kHover);
      over = Describe(ScreenPixel(a));
      MoveUntilPixel(1270, 1010, a, kResting);
      left = Describe(ScreenPixel(a));
      Press(s, "Нет");
    });
    EXPECT_EQ(restingFirst, Describe(kResting));
    EXPECT_EQ(restingSecond, Describe(kResting));
    EXPECT_EQ(over, Describe(kHover));
    EXPECT_EQ(left, Describe(kResting));
  }
}

TEST_F(LibraryMessage, LeavesTheMessageFlagAlone) {
  for (bool before : {false, true}) {
    LMSG = before;
    Run("Флаг", "Текст", std::nullopt, 1, [](const Seen& s) { Press(s, "Ok"); });
    EXPECT_EQ(LMSG, before);
  }
  LMSG = false;
}

TEST_F(LibraryMessage, WithoutButtonsEscapeOrAltF4StillCloseIt) {
  struct Case {
    int style;
    std::function<void(const Seen&)> act;
    size_t controls;  // framed: the label, the caption bar and its line, the four edges
  };
  const Case cases[] = {{1, [](const Seen&) { kittest::Key(VK_ESCAPE); }, 7},
                        {0, [](const Seen&) { kittest::Key(VK_ESCAPE); }, 1},
                        {1, AltF4, 7},
                        {0, AltF4, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run("Без кнопок", "Нет кнопок", std::vector<std::string>{}, c.style, c.act), 2);
    EXPECT_EQ(seen_.children.size(), c.controls);
  }
  // With buttons Esc is no answer: input is taken in order, so the press after it still finds
  // the box and its first button.
  EXPECT_EQ(Run("Вопрос", "Esc?", kPair, 1,
                [](const Seen& s) {
                  kittest::Key(VK_ESCAPE);
                  Press(s, "Да");
                }),
            1);
}

// The calls the box does not take end the program through the kit's error handling.
void ExpectFatalLogged(const std::function<void()>& statement, const std::string& logged) {
  std::remove(kittest::ErrorLogPath().c_str());
  EXPECT_EXIT(kit::Guarded(statement), ::testing::ExitedWithCode(kit::kFatalExitCode), "");
  EXPECT_NE(kittest::ReadFile(kittest::ErrorLogPath()).find(logged), std::string::npos)
      << kittest::ReadFile(kittest::ErrorLogPath());
}

// Runs the box from inside the program's own message window's wait, as an event would.
void CALLBACK BoxWhileMessageIsUp(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  kit::Guarded([] { MSGMY("Второе", "Второе окно"); });
}

TEST_F(LibraryMessage, CallsOutsideItsLimitsAreFatal) {
  ExpectFatalLogged(
      [] {
        SetTimer(nullptr, 0, 200, BoxWhileMessageIsUp);
        MSGSCR("Первое окно", std::nullopt, "A");
      },
      "Window &quot;WinMsg&quot; is already defined");
  ExpectFatalLogged([] { MSGMY("Стиль", "Текст", std::nullopt, 2); },
                    "no window is being defined");
  ExpectFatalLogged([] { MSGMY(std::nullopt, "Текст", std::nullopt, 0); }, "without a title");
}

}  // namespace

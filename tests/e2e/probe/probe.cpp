// zprobe: answers the end-to-end tests' questions about windows that only Win32 can answer.
//
// Started once per test with no arguments, it reads one command per line on stdin and writes one
// JSON line per answer on stdout, flushed at once. Handles are decimal numbers. Every answer is an
// object; a failed command answers {"error": "..."}.
//
//   windows [PID]            top-level windows, of one Win32 process id or of all; "x11" is the
//                            id of the X window that shows it under Wine
//   window HWND              one top-level window, as in "windows"
//   children HWND            the child windows (controls) of a window, in Z order
//   foreground               the foreground window
//   cursor                   the cursor position
//   close HWND               posts WM_CLOSE
//   sysclose HWND            posts WM_SYSCOMMAND with SC_CLOSE
//   place HWND X Y W H       moves and sizes a window as another program may (SetWindowPos,
//                            neither activated nor restacked)
//   capture X Y W H PATH     copies a screen rectangle into a 24-bit BMP file (PATH: rest of line)
//   hold PATH                opens a file and keeps it open, shared with nobody, as a viewer may
//   unhold                   closes every file that "hold" opened
//   dpi                      the screen's dots an inch, as a DPI-aware program is told them
//   send HWND MSG WP LP      sends a message (numbers in decimal) and answers its result, or
//                            an error when the window has not answered in 5 s
//   quit                     ends the probe
//
// With arguments, runs the one command they form and exits.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring Wide(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// A JSON string literal of UTF-8 text.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Num(long long v) { return std::to_string(v); }
std::string Bool(bool b) { return b ? "true" : "false"; }
std::string Handle(HWND h) { return Num(static_cast<long long>(reinterpret_cast<UINT_PTR>(h))); }
std::string Rect(const RECT& r) {
  return "[" + Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom) + "]";
}

// Object fields are added in order; the result is one JSON object.
struct Obj {
  std::string body;
  Obj& Add(const char* key, const std::string& jsonValue) {
    if (!body.empty()) body += ",";
    body += Quoted(key) + ":" + jsonValue;
    return *this;
  }
  std::string Str() const { return "{" + body + "}"; }
};

std::string Error(const std::string& text) { return Obj().Add("error", Quoted(text)).Str(); }

std::string TextOf(HWND hwnd) {
  // WM_GETTEXT with a timeout, so that a hung window cannot hang the probe.
  wchar_t buf[4096];
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, sizeof buf / sizeof buf[0],
                           reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000, &got))
    return Utf8(std::wstring(buf, static_cast<size_t>(GetWindowTextW(hwnd, buf, 4096))));
  return Utf8(std::wstring(buf, static_cast<size_t>(got)));
}

std::string ClassOf(HWND hwnd) {
  wchar_t buf[256];
  const int n = GetClassNameW(hwnd, buf, 256);
  return Utf8(std::wstring(buf, static_cast<size_t>(n > 0 ? n : 0)));
}

RECT ClientOnScreen(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Under Wine, the X window that shows a top-level window (Wine keeps its id as a window
// property), so that tests can ask the X server too; null elsewhere.
std::string X11Window(HWND hwnd) {
  HANDLE x = GetPropW(hwnd, L"__wine_x11_whole_window");
  return x ? Num(static_cast<long long>(reinterpret_cast<UINT_PTR>(x))) : "null";
}

std::string WindowJson(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  std::string alpha = "null";
  if (exStyle & WS_EX_LAYERED) {
    BYTE a = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (GetLayeredWindowAttributes(hwnd, &key, &a, &flags) && (flags & LWA_ALPHA)) alpha = Num(a);
  }
  return Obj()
      .Add("hwnd", Handle(hwnd))
      .Add("pid", Num(pid))
      .Add("title", Quoted(TextOf(hwnd)))
      .Add("class", Quoted(ClassOf(hwnd)))
      .Add("rect", Rect(wr))
      .Add("client", Rect(ClientOnScreen(hwnd)))
      .Add("style", Num(static_cast<long long>(static_cast<DWORD>(style))))
      .Add("exstyle", Num(static_cast<long long>(static_cast<DWORD>(exStyle))))
      .Add("visible", Bool(IsWindowVisible(hwnd)))
      .Add("enabled", Bool(IsWindowEnabled(hwnd)))
      .Add("owner", Handle(GetWindow(hwnd, GW_OWNER)))
      .Add("topmost", Bool((exStyle & WS_EX_TOPMOST) != 0))
      .Add("alpha", alpha)
      .Add("foreground", Bool(GetForegroundWindow() == hwnd))
      .Add("x11", X11Window(hwnd))
      .Str();
}

std::string ChildJson(HWND hwnd) {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return Obj()
      .Add("hwnd", Handle(hwnd))
      .Add("parent", Handle(GetParent(hwnd)))
      .Add("id", Num(GetDlgCtrlID(hwnd)))
      .Add("class", Quoted(ClassOf(hwnd)))
      .Add("text", Quoted(TextOf(hwnd)))
      .Add("rect", Rect(wr))
      .Add("visible", Bool(IsWindowVisible(hwnd)))
      .Str();
}

std::string List(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

HWND ParseHandle(const std::string& s) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(s.c_str(), nullptr, 10)));
}

struct EnumState {
  bool allPids = true;
  DWORD pid = 0;
  std::vector<std::string> out;
};

BOOL CALLBACK OnTopLevel(HWND hwnd, LPARAM lp) {
  auto& st = *reinterpret_cast<EnumState*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (st.allPids || pid == st.pid) st.out.push_back(WindowJson(hwnd));
  return TRUE;
}

BOOL CALLBACK OnChild(HWND hwnd, LPARAM lp) {
  reinterpret_cast<EnumState*>(lp)->out.push_back(ChildJson(hwnd));
  return TRUE;
}

bool WriteBmp(const std::wstring& path, int width, int height, const std::vector<BYTE>& rows) {
  const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = width;
  ih.biHeight = height;  // bottom-up, the common form
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biCompression = BI_RGB;
  ih.biSizeImage = stride * static_cast<DWORD>(height);
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + ih.biSizeImage;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  bool ok = WriteFile(f, &fh, sizeof fh, &n, nullptr) && WriteFile(f, &ih, sizeof ih, &n, nullptr) &&
            WriteFile(f, rows.data(), static_cast<DWORD>(rows.size()), &n, nullptr);
  CloseHandle(f);
  return ok;
}

std::string Capture(int x, int y, int width, int height, const std::string& path) {
  if (width <= 0 || height <= 0) return Error("empty rectangle");
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bmp && mem) {
    HGDIOBJ old = SelectObject(mem, bmp);
    ok = BitBlt(mem, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT) != FALSE;
    GdiFlush();
    SelectObject(mem, old);
  }
  std::vector<BYTE> rows;
  if (ok) {
    const size_t stride = static_cast<size_t>((width * 3 + 3) & ~3);
    const BYTE* p = static_cast<const BYTE*>(bits);
    rows.assign(p, p + stride * static_cast<size_t>(height));
  }
  if (bmp) DeleteObject(bmp);
  if (mem) DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  if (!ok) return Error("BitBlt failed");
  if (!WriteBmp(Wide(path), width, height, rows)) return Error("cannot write " + path);
  return Obj().Add("ok", "true").Add("path", Quoted(path)).Str();
}

std::vector<std::string> Words(const std::string& line, size_t max, std::string& rest) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size() && words.size() < max) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  rest = line.substr(i);
  return words;
}

std::vector<HANDLE>& Held() {
  static std::vector<HANDLE> files;
  return files;
}

// Runs one command; sets quit for "quit".
std::string Answer(const std::string& line, bool& quit) {
  std::string rest;
  std::vector<std::string> w = Words(line, 5, rest);
  if (w.empty()) return Error("empty command");
  const std::string& cmd = w[0];
  auto arg = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
  if (cmd == "quit") {
    quit = true;
    return Obj().Add("ok", "true").Str();
  }
  if (cmd == "windows") {
    EnumState st;
    if (w.size() > 1) {
      st.allPids = false;
      st.pid = static_cast<DWORD>(std::strtoul(arg(1).c_str(), nullptr, 10));
    }
    EnumWindows(OnTopLevel, reinterpret_cast<LPARAM>(&st));
    return Obj().Add("windows", List(st.out)).Str();
  }
  if (cmd == "window" || cmd == "children" || cmd == "close" || cmd == "sysclose") {
    HWND hwnd = ParseHandle(arg(1));
    if (!IsWindow(hwnd)) return Error("no window " + arg(1));
    if (cmd == "window") return WindowJson(hwnd);
    if (cmd == "children") {
      EnumState st;
      EnumChildWindows(hwnd, OnChild, reinterpret_cast<LPARAM>(&st));
      return Obj().Add("children", List(st.out)).Str();
    }
    const bool posted = cmd == "close" ? PostMessageW(hwnd, WM_CLOSE, 0, 0)
                                       : PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return posted ? Obj().Add("ok", "true").Str() : Error("post failed");
  }
  if (cmd == "place") {
    // Six words: the capture's PATH is the one argument that may hold spaces.
    std::vector<std::string> p = Words(line, 6, rest);
    HWND hwnd = ParseHandle(arg(1));
    if (p.size() < 6 || !rest.empty()) return Error("place HWND X Y W H");
    if (!IsWindow(hwnd)) return Error("no window " + arg(1));
    auto number = [&](size_t i) { return std::atoi(p[i].c_str()); };
    return SetWindowPos(hwnd, nullptr, number(2), number(3), number(4), number(5),
                        SWP_NOZORDER | SWP_NOACTIVATE)
               ? Obj().Add("ok", "true").Str()
               : Error("SetWindowPos failed");
  }
  if (cmd == "foreground") {
    HWND fg = GetForegroundWindow();
    return Obj().Add("hwnd", Handle(fg)).Add("window", fg ? WindowJson(fg) : "null").Str();
  }
  if (cmd == "cursor") {
    POINT p{};
    if (!GetCursorPos(&p)) return Error("GetCursorPos failed");
    return Obj().Add("x", Num(p.x)).Add("y", Num(p.y)).Str();
  }
  if (cmd == "capture") {
    if (w.size() < 5 || rest.empty()) return Error("capture X Y W H PATH");
    return Capture(std::atoi(arg(1).c_str()), std::atoi(arg(2).c_str()), std::atoi(arg(3).c_str()),
                   std::atoi(arg(4).c_str()), rest);
  }
  if (cmd == "hold") {
    if (w.size() < 2) return Error("hold PATH");
    const std::string path = line.substr(line.find_first_not_of(' ', line.find("hold") + 4));
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Error("cannot open " + path);
    Held().push_back(file);
    return Obj().Add("ok", "true").Str();
  }
  if (cmd == "unhold") {
    for (HANDLE file : Held()) CloseHandle(file);
    Held().clear();
    return Obj().Add("ok", "true").Str();
  }
  if (cmd == "dpi") {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return Obj().Add("dpi", Num(dpi)).Str();
  }
  // A message as the system would send it, out of the order the system keeps: what a window
  // does with a deactivation that comes late, for one.
  if (cmd == "send") {
    if (w.size() < 5) return Error("send HWND MSG WP LP");
    HWND hwnd = ParseHandle(arg(1));
    if (!IsWindow(hwnd)) return Error("no window " + arg(1));
    const auto number = [&](size_t i) { return std::strtoll(arg(i).c_str(), nullptr, 10); };
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, static_cast<UINT>(number(2)), static_cast<WPARAM>(number(3)),
                             static_cast<LPARAM>(number(4)), SMTO_ABORTIFHUNG, 5000, &result))
      return Error("no answer from window " + arg(1));
    return Obj().Add("result", Num(static_cast<long long>(result))).Str();
  }
  return Error("unknown command " + cmd);
}

void Reply(const std::string& json) {
  std::fputs(json.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDPIAware();
  bool quit = false;
  if (argc > 1) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + Utf8(argv[i]);
    Reply(Answer(line, quit));
    return 0;
  }
  char buf[8192];
  while (!quit && std::fgets(buf, sizeof buf, stdin)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    Reply(Answer(line, quit));
  }
  return 0;
}

// Capture of the area under the zone into a new snapshot window, and the snapshot window's own
// actions: release of its bitmaps, its frame shown while it is active, its frame colour.
#include <windows.h>

#include <any>

#include "app/app.h"
#include "app/snapshot.h"
#include "core/snapshot_name.h"
#include "kit/bitmaps.h"
#include "kit/kit.h"
#include "util/funwin.h"

namespace {

// FONT0 holds the menu font that MAIN defined; it is cast back to an HFONT for each menu item.
HFONT MenuFont() { return static_cast<HFONT>(FONT0); }

// Defines the context menu of the snapshot window being defined, so it must run between that
// window's DefineWindow and EndWindow. The save items pass types 0 to 4 in the order of the
// extensions in SAVECAPTZONA, each lambda holding its own copy of type.
void DefineSnapshotMenu() {
  const char* saves[] = {"Соранить в формате BMP", "Соранить в формате JPG",
                         "Соранить в формате GIF", "Соранить в формате TIF",
                         "Соранить в формате PNG"};
  for (int type = 0; type < 5; ++type)
    kit::DefineMenuItem(saves[type], [type] { SAVECAPTZONA(type); }, MenuFont());
  kit::DefineMenuSeparator();
  kit::DefineMenuItem("Увеличить яркость", [] { PROC_EFFECT(1); }, MenuFont());
  kit::DefineMenuItem("Уменьшить яркость", [] { PROC_EFFECT(2); }, MenuFont());
  kit::DefineMenuItem("В отенки серого", [] { PROC_EFFECT(3); }, MenuFont());
  kit::DefineMenuItem("Поменять цвета", [] { PROC_EFFECT(4); }, MenuFont());
  kit::DefineMenuItem("Встановить исходное", [] { PROC_EFFECT(0); }, MenuFont());
  kit::DefineMenuSeparator();
  kit::DefineMenuItem("Изменить цвет рамки", [] { LBLBOXCOLOR(); }, MenuFont());
  kit::DefineMenuSeparator();
  kit::DefineMenuItem("Удалить снимок", [] { kit::Release(kit::Name(kit::EventWindow())); },
                      MenuFont());
}

}  // namespace

// Returns a reference into the window's cargo, so changes made through it stay. std::any_cast
// throws std::bad_any_cast when the cargo holds no SnapshotRecord.
SnapshotRecord& SNAPSHOTRECORD(const std::string& window) {
  return std::any_cast<SnapshotRecord&>(kit::Cargo(window, "Img1"));
}

void CAPTUREZONA(app::ZoneRect& zone) {
  // The name uses the count before the increment below, while the offset uses the count after it.
  // For example, the first capture is named with CNTSCR 1 and placed with 2.
  const std::string name = core::SnapshotName(CNTSCR, zone[3], zone[2]);
  kit::Hide("WinZona");
  // Hiding the zone first keeps its own semi-transparent area out of the copy.
  kit::Pause(50);
  kit::DoEvents();  // the windows the zone covered repaint before the copy
  ++CNTSCR;
  HBITMAP shown = kit::CaptureScreen(zone[1], zone[0], zone[3], zone[2]);
  // The original is never changed; correction 0 copies it back, while the other corrections
  // replace shown.
  HBITMAP original = kit::CopyBitmap(shown);
  kit::Show("WinZona");

  kit::WindowSpec spec;
  spec.name = name;
  spec.title = "";
  spec.x = spec.y = core::SnapshotOffset(CNTSCR);
  spec.width = zone[3];
  spec.height = zone[2];
  spec.popup = true;
  spec.caption = false;
  spec.sysMenu = spec.minBox = spec.maxBox = true;
  spec.sizable = false;
  spec.buttonFaceBack = true;
  spec.onRelease = [] { BMRELEASE(kit::Name(kit::EventWindow())); };
  spec.onLeftPress = [] { MOVEACTIVEWINDOW(); };
  spec.onGotFocus = [name] { LBLBOXSHOW(name, "lblWin", true); };
  spec.onLostFocus = [name] { LBLBOXSHOW(name, "lblWin", false); };
  kit::DefineWindow(spec);
  DefineSnapshotMenu();
  kit::ImageSpec image;
  image.name = "Img1";
  kit::DefineImage(image);
  // frameColour 1 selects white, the colour the frame below is drawn with.
  kit::Cargo(name, "Img1") = SnapshotRecord{shown, original, 1};
  kit::SetBitmap(name, "Img1", shown);
  constexpr core::Rgb kWhite{255, 255, 255};
  // Frame of width 2, drawn 2 pixels inside the window's height and width.
  LBLBOX("lblWin", 0, 0, kit::Height(name) - 2, kit::Width(name) - 2, 2, {kWhite, kWhite});
  kit::EndWindow();
  kit::SetCursor(name, "HANDOPEN");
  kit::Activate(name);
}

void BMRELEASE(const std::string& window) {
  SnapshotRecord& record = SNAPSHOTRECORD(window);
  kit::FreeBitmap(record.shown);
  kit::FreeBitmap(record.original);
}

void LBLBOXSHOW(const std::string& window, const std::string& prefix, bool show) {
  // While a message window is up, snapshot frames stay as they are when focus moves.
  if (LMSG) return;
  for (int i = 1; i <= 4; ++i) kit::SetVisible(window, prefix + std::to_string(i), show);
}

void LBLBOXCOLOR() {
  const std::string window = kit::Name(kit::EventWindow());
  SnapshotRecord& record = SNAPSHOTRECORD(window);
  // Cycles through 1 to 7 and wraps after 7. For example, 3 becomes 4, which selects ACLRBOX[3].
  record.frameColour = record.frameColour >= 7 ? 1 : record.frameColour + 1;
  for (int i = 1; i <= 4; ++i)
    kit::SetBackColor(window, "lblWin" + std::to_string(i),
                      ACLRBOX[static_cast<size_t>(record.frameColour - 1)]);
}

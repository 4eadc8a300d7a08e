// Saving a snapshot as a picture file into the pictures folder, and opening it on request.
#include <windows.h>

#include "app/app.h"
#include "app/snapshot.h"
#include "kit/bitmaps.h"
#include "kit/kit.h"

namespace {
const char* const kExtensions[] = {".bmp", ".jpg", ".gif", ".tif", ".png"};
}

void SAVECAPTZONA(int saveType) {
  if (saveType < 0 || saveType > 4) return;
  const std::string name = kit::Name(kit::EventWindow());
  const std::string file = name + kExtensions[saveType];
  const SnapshotRecord& record = SNAPSHOTRECORD(name);
  const bool saved = kit::SaveBitmap(record.shown, PATHAREA + file, saveType);
  kit::DoEvents();
  if (!saved) return;
  if (MSGSCR("Файл \"" + file + "\" сохранен", std::vector<std::string>{"Открыть", "Отмена"},
             name) == 1)
    kit::ShellOpen(PATHAREA + file, kit::ActiveWindow(), SW_SHOW);
}

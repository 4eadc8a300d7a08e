// Colour corrections of a snapshot: brighter, darker, grey, inverted, or the captured original.
#include "app/app.h"
#include "app/snapshot.h"
#include "kit/bitmaps.h"
#include "kit/kit.h"

void PROC_EFFECT(int correction) {
  const std::string name = kit::Name(kit::EventWindow());
  SnapshotRecord record = SNAPSHOTRECORD(name);
  if (!kit::IsLiveBitmap(record.shown)) return;  // a capture that gave no picture
  // The change goes onto the new copy, never onto the bitmap shown: when no copy can be had,
  // the screen, the record and what a save writes all stay as they were.
  HBITMAP next = kit::CopyBitmap(correction == 0 ? record.original : record.shown);
  if (!next) return;
  switch (correction) {
    case 1: kit::Brightness(next, 10); break;
    case 2: kit::Brightness(next, -10); break;
    case 3: kit::Grayscale(next, 100); break;
    case 4: kit::Invert(next); break;
    default: break;
  }
  kit::Cargo(name, "Img1") = SnapshotRecord{next, record.original, record.frameColour};
  kit::SetBitmap(name, "Img1", next);  // frees the bitmap shown before
  for (int i = 1; i <= 4; ++i) kit::Redraw(name, "lblWin" + std::to_string(i));
}

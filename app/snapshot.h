// The snapshot record: the "CARGO" value of a snapshot window's image control Img1.
#pragma once
#include <windows.h>

#include <string>

struct SnapshotRecord {
  HBITMAP shown = nullptr;     // the bitmap Img1 shows
  HBITMAP original = nullptr;  // the captured original, never changed
  int frameColour = 1;         // 1 to 7, an index into ACLRBOX
};

// The stored record of the named snapshot window itself, not a copy.
SnapshotRecord& SNAPSHOTRECORD(const std::string& window);

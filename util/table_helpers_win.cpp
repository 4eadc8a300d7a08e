// The table operations on the process's table store, with the kit's stop box.
#include <stdexcept>

#include "kit/kit.h"
#include "util/miscfun.h"
#include "util/table_helpers.h"

miscfun::LockSeams miscfun::ProcessLockSeams() {
  LockSeams seams;
  // Each seam calls store::Tables() when it runs, so the seams keep no reference to the store.
  seams.tryLock = [](const std::string& alias) { return store::Tables().Lock(alias); };
  seams.releaseAll = [] { store::Tables().UnlockAll(); };
  seams.pause = [] { kit::Pause(100); };
  seams.showBox = [](const std::string& text) { kit::StopBox(text, "Stop"); };
  return seams;
}

bool LOCKTABLE(const std::vector<std::string>& aliases, int tries) {
  return miscfun::LockTables(aliases, tries, miscfun::ProcessLockSeams());
}

std::string IDONLAST(const std::string& alias, int length) {
  try {
    return miscfun::IdOnLast(store::Tables(), alias, length);
  } catch (const std::length_error& e) {
    throw kit::Error(e.what());
  }
}

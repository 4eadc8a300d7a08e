// The table operations on the process's table store, with the kit's stop box.
#include <windows.h>

#include "kit/kit.h"
#include "util/miscfun.h"
#include "util/table_helpers.h"

bool LOCKTABLE(const std::vector<std::string>& aliases, int tries) {
  store::Store& tables = store::Tables();
  miscfun::LockSeams seams;
  seams.tryLock = [&tables](const std::string& alias) { return tables.Lock(alias); };
  seams.releaseAll = [&tables] { tables.UnlockAll(); };
  seams.pause = [] { Sleep(100); };
  seams.showBox = [](const std::string& text) { kit::StopBox(text, "Stop"); };
  return miscfun::LockTables(aliases, tries, seams);
}

std::string IDONLAST(const std::string& alias, int length) {
  try {
    return miscfun::IdOnLast(store::Tables(), alias, length);
  } catch (const std::length_error& e) {
    throw kit::Error(e.what());
  }
}

// The table operations' own logic, free of Windows: the retries of the whole-table locks over
// small seams, and the next identifier after the one in the last record.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "store/store.h"

namespace miscfun {

inline const std::string kLockBusyMessage =
    "Операция заблокирована другим пользователем. Повторите!";

// What the lock retries do to the world.
struct LockSeams {
  std::function<bool(const std::string& alias)> tryLock;  // the whole-table lock, at once
  std::function<void()> releaseAll;                       // every lock of the process
  std::function<void()> pause;                            // between tries
  std::function<void(const std::string& text)> showBox;   // the failure, shown
};

// Up to `tries` tries, each from the first alias: true once every table is locked; a failed lock
// releases every lock, and every failed try is followed by a pause. After the last, the box and
// false, holding no lock.
bool LockTables(const std::vector<std::string>& aliases, int tries, const LockSeams& seams);
// The seams that LOCKTABLE uses (Windows only): the process's table store, a pause of 100 ms
// that handles no messages, and the kit's stop box.
LockSeams ProcessLockSeams();

// The identifier after the number that a text starts with (leading blanks skipped, a text
// without a number is 0), in `length` digits with leading zeros. Throws std::length_error when
// it does not fit: a text of asterisks would pass for an identifier.
std::string NextIdentifier(const std::string& last, int length);

// The next identifier for the table under the alias, from the field "ID_" of its last record,
// deleted or not; afterwards navigation skips deleted records. The selection stays.
std::string IdOnLast(store::Store& tables, const std::string& alias, int length);

}  // namespace miscfun

// A second user of table files for the table tests: a console program that takes one command a
// line on its input and answers on its output, so the tests can hold a lock from another process
// and see what it reads and writes.
//
//   open PATH [STALL]  opens the table under the alias "t"               -> ok
//                      With STALL, the writes after the first STALL ones stop half-way through
//                      their bytes: the program answers "stalled" there and waits to be killed.
//   lock, unlock       the whole-table lock                            -> locked | busy, unlocked
//   dump               every record as "MARK ID_|Name", MARK 1 deleted -> the lines, then end
//   append A|B         a record of two values                          -> ok
//   add N FIRST NAME   N records, ID_ from FIRST on in six digits, without the whole-table lock
//                                                                      -> ok
//   watch LAST         answers "watching", then reads the next identifier of the last record as
//                      IDONLAST does, again and again until the last record holds LAST
//                      (a minute at most)       -> "reads R errors E strange S" and the first
//                      fault: a read that threw, or an identifier that no writer of 1 to LAST
//                      wrote or that is smaller than one read before
//   delete N           marks record N (from 0) deleted                 -> ok
//   quit               ends the program
// A failing command answers "error" and the message.
#include <windows.h>

#include <iostream>
#include <string>

#include "core/digits.h"
#include "store/os_file.h"
#include "store/store.h"
#include "tests/seam_file.h"
#include "util/table_helpers.h"

namespace {

void Open(const std::string& rest) {
  const std::size_t space = rest.find(' ');
  if (space == std::string::npos) return store::OpenTable(rest, "t");
  auto file = std::make_unique<storetest::SeamFile>(store::OpenTableFile(rest.substr(0, space)));
  file->write = [left = std::stoul(rest.substr(space + 1))](
                    store::File& inner, std::uint64_t offset, std::string_view bytes) mutable {
    if (left > 0) {
      --left;
      return inner.Write(offset, bytes);
    }
    inner.Write(offset, bytes.substr(0, bytes.size() / 2));
    std::cout << "stalled" << std::endl;
    Sleep(INFINITE);
  };
  store::Tables().Open(std::move(file), "t");
}

void Watch(const std::string& last) {
  std::cout << "watching" << std::endl;
  const unsigned long lastId = std::stoul(last);
  unsigned long reads = 0, errors = 0, strange = 0, before = 0;
  std::string fault;
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
    ++reads;
    try {
      // The identifier read is the one before the next.
      const unsigned long id = std::stoul(miscfun::IdOnLast(store::Tables(), "t", 6)) - 1;
      if (id > lastId || id < before) {
        if (strange++ == 0) fault = "identifier " + std::to_string(id) + " after " + std::to_string(before);
      }
      before = id;
      if (id == lastId) break;
    } catch (const std::exception& e) {
      if (errors++ == 0) fault = e.what();
    }
  }
  std::cout << "reads " << reads << " errors " << errors << " strange " << strange << " " << fault
            << "\n";
}

void Run(const std::string& command, const std::string& rest) {
  store::Store& tables = store::Tables();
  if (command == "open") {
    Open(rest);
    std::cout << "ok\n";
  } else if (command == "lock") {
    std::cout << (tables.Lock("t") ? "locked\n" : "busy\n");
  } else if (command == "unlock") {
    tables.UnlockAll();
    std::cout << "unlocked\n";
  } else if (command == "dump") {
    tables.SetDeletedSeen(true);
    for (std::uint64_t r = 0; r < tables.RecordCount(); ++r) {
      tables.GoTo(r);
      std::cout << (tables.Deleted() ? "1 " : "0 ") << tables.FieldText("ID_") << "|"
                << tables.FieldText("Name") << "\n";
    }
    std::cout << "end\n";
  } else if (command == "append") {
    const std::size_t bar = rest.find('|');
    tables.Append({rest.substr(0, bar), bar == std::string::npos ? "" : rest.substr(bar + 1)});
    std::cout << "ok\n";
  } else if (command == "add") {
    const std::size_t a = rest.find(' '), b = rest.find(' ', a + 1);
    const unsigned long count = std::stoul(rest.substr(0, a)), first = std::stoul(rest.substr(a + 1, b - a - 1));
    const std::string name = rest.substr(b + 1);
    for (unsigned long i = 0; i < count; ++i) tables.Append({core::ZeroPadded(static_cast<long long>(first + i), 6), name});
    std::cout << "ok\n";
  } else if (command == "watch") {
    Watch(rest);
  } else if (command == "delete") {
    tables.GoTo(std::stoull(rest));
    tables.MarkDeleted(true);
    std::cout << "ok\n";
  } else {
    std::cout << "error unknown command " << command << "\n";
  }
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    if (command == "quit") break;
    try {
      Run(command, space == std::string::npos ? "" : line.substr(space + 1));
    } catch (const std::exception& e) {
      std::cout << "error " << e.what() << "\n";
    }
    std::cout.flush();
  }
  return 0;
}

// A second user of table files for the table tests: a console program that takes one command a
// line on its input and answers on its output, so the tests can hold a lock from another process
// and see what it reads and writes.
//
//   open PATH      opens the table under the alias "t"             -> ok
//   lock, unlock   the whole-table lock                            -> locked | busy, unlocked
//   dump           every record as "MARK ID_|Name", MARK 1 deleted -> the lines, then end
//   append A|B     a record of two values                          -> ok
//   delete N       marks record N (from 0) deleted                 -> ok
//   quit           ends the program
// A failing command answers "error" and the message.
#include <iostream>
#include <string>

#include "store/os_file.h"
#include "store/store.h"

namespace {

void Run(const std::string& command, const std::string& rest) {
  store::Store& tables = store::Tables();
  if (command == "open") {
    store::OpenTable(rest, "t");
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

// Table files on disk, shared between processes. The whole-table lock is the operating system's
// lock on the file (see layout.h), so a process that ends, however it ends, loses it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "store/file.h"
#include "store/layout.h"

namespace store {

// An existing table file, for reading and writing while others do the same.
std::unique_ptr<File> OpenTableFile(const std::string& path);
// A new table file with these fields; throws when the file exists already.
std::unique_ptr<File> CreateTableFile(const std::string& path, const std::vector<Field>& fields);
// Opens a table file under an alias in the process's store and selects it.
void OpenTable(const std::string& path, const std::string& alias);

}  // namespace store

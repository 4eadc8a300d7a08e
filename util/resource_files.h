// The utility library's resource file helpers: resources of executable files written to files,
// and files or texts stored as resources. Names, types and file names are single-byte texts in
// the system's code page (1251 on a Russian system), handed to the A functions as they are;
// stored resources carry the neutral language.
#pragma once
#include <optional>
#include <string>

// Writes a resource of the module file (without one, of the program itself) into the target
// file, which then holds exactly the resource's bytes: an older disk file that is longer is cut
// behind them, a device (such as "NUL") only takes the bytes. A module file is opened only for
// its data and resources, so none of its code runs. Gives 0, or the first failed step: 1 the
// module file cannot be opened, 2 no such resource, 3 it cannot be loaded, 4 it is empty, 5 it
// cannot be locked, 6 the target cannot be opened or created, 7 the write failed or took fewer
// than all the bytes, or a longer older file could not be cut.
// What each failure leaves: before 6 the file system is untouched; 6 creates nothing. After 7 a
// disk file that the call created is removed again (left empty when another process opened it
// meanwhile and keeps it from going) and an older disk file is emptied, but one that the system
// does not let shorten (a process holds a mapping of it) keeps the bytes that were written over
// its start and its old bytes beyond them. A device keeps whatever it took.
int RESTOFILE(const std::optional<std::string>& moduleFile, const std::string& name,
              const std::string& type, const std::string& target);

// Stores the bytes of the source file as a resource of the executable file, which keeps its
// other resources. Gives 0, or the first failed step: 1 the source cannot be opened, 2 it is
// empty, 3 it cannot be read whole, 4 the executable cannot be opened for update, 5 the resource
// is refused (the executable stays as it was), 6 the update cannot be written.
int FILETORES(const std::string& executable, const std::string& name, const std::string& type,
              const std::string& source);

// Stores the data's bytes, without a closing NUL, as a resource of the executable file. Without
// data the update is handed no bytes and the length 0, which by the system's rules deletes the
// resource (Wine 8 keeps it). Gives 0, or the first failed step: 1 the executable cannot be
// opened for update, 2 the resource is refused (the executable stays as it was), 3 the update
// cannot be written.
int STRTORES(const std::string& executable, const std::string& name, const std::string& type,
             const std::optional<std::string>& data);

// The program's own string table entry of that number, at most its first 255 characters; the
// empty text when there is none.
std::string GETRESSTRING(int number);

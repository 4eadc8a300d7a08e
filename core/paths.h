// Names and folders the program derives from paths.
#pragma once
#include <string>

namespace core {

// Name of the single-instance mutex: the program file's full path with every "\" made "_".
std::string InstanceMutexName(const std::string& programPath);

// The pictures folder under the working folder. The two are joined as they are, so a drive root
// ("C:\") gives two backslashes in a row.
std::string PicturesFolder(const std::string& workingFolder);

// The folder of a file path (everything before the last "\" or "/"), or "" when there is none.
std::string FolderOf(const std::string& path);

}  // namespace core

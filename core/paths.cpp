/*
 * Derives names and folders from path strings only; nothing here touches the file system.
 */
#include "core/paths.h"

#include <algorithm>

namespace core {

std::string InstanceMutexName(const std::string& programPath) {
  std::string name = programPath;
  std::replace(name.begin(), name.end(), '\\', '_');
  return name;
}

std::string PicturesFolder(const std::string& workingFolder) {
  return workingFolder + "\\AREA\\";
}

std::string FolderOf(const std::string& path) {
  // Whichever separator comes last wins, so "C:\a/b.txt" gives "C:\a".
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace core

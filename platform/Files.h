#pragma once
// Reading packaged (read-only) assets and finding the writable folder.
#include <cstdint>
#include <string>
#include <vector>

// The folder relative asset paths are resolved against.
void FilesSetAssetRoot(const std::string& dir);
const std::string& FilesAssetRoot();
// The writable folder (saves, downloads); created on first use.
void FilesSetWritableDir(const std::string& dir);
const std::string& FilesWritableDir();
// The user's data folder: $XDG_DATA_HOME/stoneharbors or ~/.local/share/stoneharbors.
std::string FilesDefaultWritableDir();

// Joins a relative asset path to the asset root. Paths that climb out of the root ("..", absolute)
// are refused with an empty result.
std::string FilesAssetPath(const std::string& relative);
// Reads a whole asset ("rb"). Returns false (and leaves out empty) when it cannot be read.
bool FilesReadAsset(const std::string& relative, std::vector<uint8_t>* out);
// Reads any whole file by full path.
bool FilesReadWhole(const std::string& path, std::vector<uint8_t>* out);
bool FilesMakeDirs(const std::string& dir);

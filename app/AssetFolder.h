#pragma once
// Finding the read-only asset folder. Without --assets the program looks, in order, beside its own
// executable ("assets", a build tree), in the installed data folder reached from the executable's
// folder (BINDIR/../share/stoneharbors, so a moved prefix works), in the data folder of the prefix it
// was configured for, and in the folder of a build that shares another build's assets. --assets
// replaces the search. A folder counts only when it holds the build's mark file.
#include <string>
#include <vector>

constexpr const char* kAssetMarkFile = "stoneharbors-assets.txt";

// The folder holding the running executable (empty when it cannot be told).
std::string ExecutableDir();
// The folders looked in without --assets, in order, duplicates removed.
std::vector<std::string> AssetFolderCandidates(const std::string& exeDir);
// True when dir is a readable asset folder; otherwise *why says what is wrong with it.
bool CheckAssetFolder(const std::string& dir, std::string* why);
// The folder to use: the flag's (which must check), else the first candidate that checks. On
// failure *error is a message naming every folder tried and what was wrong with it.
bool FindAssetFolder(const std::string& flag, const std::vector<std::string>& candidates, std::string* found,
                     std::string* error);

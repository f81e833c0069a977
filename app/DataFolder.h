#pragma once
// The writable folder (settings, saves). The game runs without one: it only cannot keep anything.
#include <string>

// Makes the folder when missing and proves it writable by creating and removing a file in it
// (permission bits alone do not tell, e.g. for root or a read-only mount). False with the reason
// in *why otherwise.
bool CheckWritableFolder(const std::string& dir, std::string* why);

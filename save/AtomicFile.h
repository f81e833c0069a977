#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the bytes go to "name.tmp" in the
// same folder, are flushed and synced, and the temporary file is renamed over "name"; the folder is
// synced last. Until the rename the old file stays as it was, byte for byte.
#include <cstddef>
#include <string>

// Every step is checked; on any failure the temporary file is removed, the reason is logged and
// false is returned (the old file is untouched).
bool AtomicWriteFile(const std::string& dir, const std::string& name, const void* data, size_t size);

enum class ReadResult { Ok, Missing, TooLarge, Failed };
// Reads dir/name whole into buffer (at most capacity bytes). A larger file is TooLarge and nothing
// of it is read; *size receives the byte count of an Ok read.
ReadResult ReadFileBounded(const std::string& dir, const std::string& name, char* buffer, size_t capacity,
                           size_t* size);
bool FileExists(const std::string& dir, const std::string& name);
// Removes dir/name; true when it existed and is gone.
bool RemoveFile(const std::string& dir, const std::string& name);
// Renames dir/from to dir/to (replacing it); true when done.
bool RenameFile(const std::string& dir, const std::string& from, const std::string& to);

#pragma once
// The one setting the account server shares with the game: "cipher_key", read from the game's
// settings.ini (when given) and then from STONEHARBORS_CIPHER_KEY, as the game reads it.
#include <string>

// The key to use; false with the reason in *why when the one found is not 46 printable characters.
bool ReadCipherKey(const std::string& settingsFile, std::string* key, std::string* why);

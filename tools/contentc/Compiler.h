#pragma once
// The content compiler: reads the sources under a content folder, checks every rule, writes the
// binary files the game loads into an asset folder through the module's own writers, reads each
// back through the module's readers to prove it holds the source values, and writes the art tool's
// unit list ("id name faction" lines).
#include <string>

#include "tools/contentc/Content.h"
#include "tools/contentc/Diag.h"

namespace contentc {

// Reads and checks everything; `c` holds the result even when `diag` has errors.
void LoadContent(const std::string& contentDir, Content& c, Diag& diag);
// Writes every file of `c` under `assetDir` and the unit list to `unitListPath` (skipped when
// empty), then reads the files back and reports any difference. False on any error.
bool WriteContent(const Content& c, const std::string& assetDir, const std::string& unitListPath, Diag& diag);
// Both steps; nothing is written when a rule is broken.
bool Compile(const std::string& contentDir, const std::string& assetDir, const std::string& unitListPath, Diag& diag);

}  // namespace contentc

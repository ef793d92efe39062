#pragma once

// Files for tests that touch the disk: a fresh folder per test, the names in a folder, and
// whole files read and written as bytes.

#include <filesystem>
#include <set>
#include <string>

namespace testsupport {

// An empty folder under the system's temporary folder, made afresh for the running test: its
// name joins prefix, the process id and the test's name, so tests of parallel processes keep
// apart. The caller removes it when done (std::filesystem::remove_all).
std::filesystem::path freshTempFolder(const std::string &prefix);

// The names of the entries in folder (files, folders, links alike), so that a stray file shows.
std::set<std::string> namesIn(const std::filesystem::path &folder);

// The bytes of the file at path; empty when it cannot be read.
std::string readFile(const std::filesystem::path &path);
// Writes bytes to path, replacing what was there.
void writeFile(const std::filesystem::path &path, const std::string &bytes);

} // namespace testsupport

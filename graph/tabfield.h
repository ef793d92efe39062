#pragma once

// The TAB-field routine the list file is read with.

#include <string>
#include <string_view>

// The n-th field (from 0) of a line whose fields are separated by TAB; empty when the line has
// fewer than n + 1 fields. Works on bytes.
std::string TabField(std::string_view line, int n);

#pragma once

// The TAB-field routine: the rule by which the list file's fields are found. The list decoder
// (graph/listdecoder.cpp) follows it on views into the bytes, without copying; the tests and the
// fuzz target hold the two together.

#include <string>
#include <string_view>

// The n-th field (from 0) of a line whose fields are separated by TAB; empty when the line has
// fewer than n + 1 fields. Works on bytes.
std::string TabField(std::string_view line, int n);

#pragma once

// One entry of the graph window's function list, as the list shows it and the list file
// stores it.

#include <string>

struct ListEntry
{
    std::string function; // "Function List" column: the function text
    std::string caption; // "Caption" column
    std::string color; // "Color" column: a Windows colour value as signed decimal text
    bool checked = false; // the row's check box; never stored in the file

    bool operator==(const ListEntry &) const = default;
};

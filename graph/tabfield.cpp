/*
 * Returns a copy of the n-th TAB-separated field, found by stepping from one TAB to the next.
 */
#include "graph/tabfield.h"

std::string TabField(std::string_view line, int n)
{
    if (n < 0)
        return {};
    std::size_t start = 0;
    for (int field = 0;; ++field) {
        const std::size_t end = line.find('\t', start);
        if (field == n)
            return std::string(
                line.substr(start, end == std::string_view::npos ? end : end - start));
        // The line ran out of TABs before field n, so the field is empty.
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
}

// The help page and the manual pages name every built-in of the engine's own table, listed
// together, so that a built-in added to the engine is not left out of what tells the user
// about it.

#include "engine/builtins.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using parser::builtins::Builtin;

std::string lowerCase(std::string text)
{
    for (char &c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Where text, lower case, has name as a word of its own (any case of it): every start.
std::vector<std::size_t> wordStarts(const std::string &text, std::string_view name)
{
    const std::string word = lowerCase(std::string(name));
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordChar(text[at - 1]))
            && (end == text.size() || !isWordChar(text[end])))
            starts.push_back(at);
    }
    return starts;
}

// A document lists the built-ins together, within this many bytes; a one-letter name such as
// E counts there only, not where the letter stands alone elsewhere.
constexpr std::size_t ListRoom = 600;

// The built-ins that text does not name in the stretch of ListRoom bytes that names the most.
std::vector<std::string_view> missingBuiltins(const std::string &text)
{
    const std::span<const Builtin> builtins = parser::builtins::all();
    std::vector<std::vector<std::size_t>> starts;
    for (const Builtin &builtin : builtins)
        starts.push_back(wordStarts(text, builtin.name));
    auto missingFrom = [&](std::size_t from) {
        std::vector<std::string_view> missing;
        for (std::size_t i = 0; i < builtins.size(); ++i) {
            if (std::none_of(starts[i].begin(), starts[i].end(),
                    [from](std::size_t at) { return at >= from && at < from + ListRoom; }))
                missing.push_back(builtins[i].name);
        }
        return missing;
    };
    std::vector<std::string_view> fewest = missingFrom(text.size());
    for (const std::vector<std::size_t> &candidates : starts) {
        for (std::size_t from : candidates) {
            std::vector<std::string_view> missing = missingFrom(from);
            if (missing.size() < fewest.size())
                fewest = std::move(missing);
        }
    }
    return fewest;
}

// What a C++ source says to the user: the contents of its string literals, one a line.
std::string literals(const std::string &source)
{
    std::string text;
    bool inside = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (!inside)
            inside = c == '"';
        else if (c == '\\' && i + 1 < source.size())
            text += source[++i];
        else if (c != '"')
            text += c;
        else {
            inside = false;
            text += '\n';
        }
    }
    return text;
}

// The text a document shows, lower case: a manual page as it stands, the help page's
// literals.
std::string shownText(const std::string &path)
{
    const std::string file = testsupport::readFile(std::string(BRISEL_SOURCE_DIR "/") + path);
    return lowerCase(path.ends_with(".cpp") ? literals(file) : file);
}

class BuiltinDocs : public testing::TestWithParam<const char *>
{ };

TEST_P(BuiltinDocs, NameEveryBuiltin)
{
    const std::string text = shownText(GetParam());
    ASSERT_FALSE(text.empty()) << GetParam();
    EXPECT_EQ(missingBuiltins(text), std::vector<std::string_view>()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Documents, BuiltinDocs,
    testing::Values("calculator/widgets/helppage.cpp", "app/brisel.1", "cli/brisel-cli.1"));

// The help page's heading counts the functions.
TEST(BuiltinDocs, HelpPageCountsTheFunctions)
{
    const auto builtins = parser::builtins::all();
    const auto functions = std::count_if(
        builtins.begin(), builtins.end(), [](const Builtin &b) { return !b.isConstant(); });
    const std::string heading = "함수 " + std::to_string(functions) + "가지";
    EXPECT_NE(shownText("calculator/widgets/helppage.cpp").find(heading), std::string::npos)
        << heading;
}

} // namespace

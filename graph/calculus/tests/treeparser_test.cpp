// The tree of a text, against the evaluator: the quirks of the grammar as the tree holds them
// (shown by its printed text), and the evaluations of the printed trees of the engine's fuzz
// corpus and of many generated texts against those of the texts themselves.

#include "engine/parser.h"
#include "graph/calculus/calculustesting.h"
#include "graph/calculus/treeparser.h"
#include "graph/calculus/treeprinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace calculus;

namespace {

struct ReadCase
{
    const char *text;
    const char *printed; // the tree's text
    const char *unread;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class TreeReading : public testing::TestWithParam<ReadCase>
{ };

TEST_P(TreeReading, HoldsWhatTheEvaluatorReads)
{
    const ReadCase &c = GetParam();
    const ParsedText parsed = parseText(c.text);
    EXPECT_EQ(printTree(parsed.tree, parsed.root), c.printed);
    EXPECT_EQ(parsed.unread, c.unread);
}

INSTANTIATE_TEST_SUITE_P(Grammar, TreeReading,
    testing::Values(ReadCase {"x * sin(x)", "x*sin(x)", ""},
        // A sign binds tighter than '^', which groups to the right; one sign an operand.
        ReadCase {"-2^2", "(-2)^2", ""}, ReadCase {"-(2^2)", "-(2^2)", ""},
        ReadCase {"2^-2", "2^-2", ""}, ReadCase {"2^3^2", "2^3^2", ""},
        ReadCase {"(2^3)^2", "(2^3)^2", ""}, ReadCase {"--3", "-0-3", ""},
        ReadCase {"2--3", "2--3", ""}, ReadCase {"2*-3", "2*-3", ""}, ReadCase {"+x", "x", ""},
        ReadCase {"-(-x)", "-(-x)", ""}, ReadCase {"a-(b-c)", "a-(b-c)", ""},
        ReadCase {"(a-b)-c", "a-b-c", ""}, ReadCase {"a/(b*c)", "a/(b*c)", ""},
        ReadCase {"((a+b))*c", "(a+b)*c", ""}, ReadCase {"7%-3", "7%-3", ""},
        // Missing operands count 0.
        ReadCase {"-", "-0", ""}, ReadCase {"*2", "0*2", ""}, ReadCase {"1+ ", "1+0", ""},
        ReadCase {"2^", "2^0", ""}, ReadCase {"2*)", "2*0", ")"},
        // Nothing after the statement is read.
        ReadCase {"3 4", "3", "4"}, ReadCase {"2(3)", "2", "(3)"}, ReadCase {"2)", "2", ")"},
        ReadCase {"1+2 ;note", "1+2", ";note"}, ReadCase {";note", "0", ";note"},
        ReadCase {"  #x", "0", "#x"}, ReadCase {"", "0", ""},
        // A name joined to '(' is a call; a blank makes it a variable.
        ReadCase {"sin (x)", "sin", "(x)"},
        ReadCase {"SqRt(4)+RoUnD(2.5)", "sqrt(4)+round(2.5)", ""},
        ReadCase {"x1.5*2", "x1.5*2", ""}, ReadCase {"PI2+E1", "PI2+E1", ""},
        ReadCase {"Pi+e", "pi+e", ""}, ReadCase {"PI(2)", "pi", "(2)"},
        // Assignments: a variable and '=' begin a statement, in parentheses as anywhere.
        ReadCase {"x = 3", "x=3", ""}, ReadCase {"x=", "x=0", ""}, ReadCase {"a=b=3", "a=b", "=3"},
        ReadCase {"PI=3", "pi", "=3"}, ReadCase {"1=2", "1", "=2"},
        ReadCase {"(a=3)*2", "(a=3)*2", ""}, ReadCase {"sin(x=1)", "sin(x=1)", ""},
        // The error mark where the text sets it: the value so far, then nothing more.
        ReadCase {"1+", "((1)/0)", ""}, ReadCase {"(2", "((2)/0)", ""},
        ReadCase {"sin(1", "sin(((1)/0))", ""}, ReadCase {"foo(1)+x", "((0)/0)", "foo(1)+x"},
        ReadCase {"2*(3+(4", "2*(3+((4)/0))", ""}, ReadCase {"pi\t*2", "((0)/0)", "pi\t*2"},
        ReadCase {"x(2)", "((0)/0)", "x(2)"},
        // A name's last byte 0xFF is left for the next token, which ends the statement.
        ReadCase {"ab\xFF+1", "ab", "\xFF+1"}, ReadCase {"x\xFF\xFF", "x\xFF\xFF", "\xFF"}));

// Constructs nested deeper than the engine allows are refused with the error mark where the
// evaluator refuses them.
TEST(TreeReading, RefusesNestingWhereTheEvaluatorDoes)
{
    for (const int depth : {parser::MaxNesting, parser::MaxNesting + 1}) {
        const std::string closers(static_cast<std::size_t>(depth), ')');
        std::string calls;
        std::string powers;
        for (int i = 0; i < depth; ++i) {
            calls += "abs(";
            powers += "1^";
        }
        for (const std::string &text :
            {std::string(static_cast<std::size_t>(depth), '(') + "1" + closers,
                calls + "1" + closers, powers + "1"}) {
            bool valid = true;
            parser::Evaluate(text, valid);
            const ParsedText parsed = parseText(text);
            EXPECT_EQ(containsKind(parsed.tree, parsed.root, NodeKind::ErrorMark), !valid)
                << text.substr(0, 8) << " nested " << depth;
        }
    }
}

// The texts of the engine's fuzz corpus, a file's lines one after another.
std::vector<std::vector<std::string>> corpusFiles()
{
    std::vector<std::vector<std::string>> files;
    for (const auto &entry :
        std::filesystem::directory_iterator(BRISEL_SOURCE_DIR "/fuzz/corpus/engine")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        files.push_back(lines);
    }
    return files;
}

TEST(TreeReading, EveryLineOfTheEngineCorpusEvaluatesAsItsTree)
{
    const std::vector<std::vector<std::string>> files = corpusFiles();
    ASSERT_GT(files.size(), 50u);
    for (const std::vector<std::string> &lines : files) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string> before(lines.begin(), lines.begin() + i);
            std::string why;
            EXPECT_TRUE(readsAsTheEngine(before, lines[i], why))
                << '"' << lines[i].substr(0, 80) << "\": " << why.substr(0, 300);
        }
    }
}

// Texts that mix the language's pieces at random, most of them no sound expression: names
// with and without '(', literals valid and not, signs, operators, assignments, parentheses
// open and closed, blanks, ';' and bytes that mean nothing.
class TextGenerator
{
public:
    explicit TextGenerator(unsigned seed)
        : m_random(seed)
    { }

    std::string soup()
    {
        static const char *const pieces[] = {"x", "X", "a", "b", "sin", "sin(", "sin (", "cos(",
            "tan(", "cotan(", "ln(", "log(", "log2(", "exp(", "sqrt(", "sqr(", "abs(", "rad(",
            "arctan(", "arcsin(", "arccos(", "trunc(", "round(", "random(", "foo(", "pi", "PI", "e",
            "E1", "x1.5", "0", "1", "2", "3", "0.5", ".5", "5.", "2e3", "1E", "1E-5", "1e+2", "2x",
            "1.2.3", "3,5", "10", "1e400", "1e5000", "0.1", "+", "-", "*", "/", "%", "^", "(", ")",
            ")", "=", ";", " ", "\t", "#", "\xFF", "\\", "$", ".", "2147483648"};
        std::string text;
        const int count = pick(1, 14);
        for (int i = 0; i < count; ++i)
            text += pieces[pick(0, std::size(pieces) - 1)];
        return text;
    }

    // A well-formed expression, with blanks here and there.
    std::string expression(int depth)
    {
        static const char *const functions[]
            = {"sin", "cos", "tan", "cotan", "ln", "log", "log2", "exp", "sqrt", "sqr", "abs",
                "rad", "arctan", "arcsin", "arccos", "trunc", "round", "random"};
        static const char *const leaves[] = {"x", "a", "2", "0.5", "3", "pi", "e", "0", "1.25"};
        static const char *const operators[] = {"+", "-", "*", "/", "%", "^"};
        switch (depth <= 0 ? 0 : pick(0, 6)) {
        case 0:
            return leaves[pick(0, std::size(leaves) - 1)];
        case 1:
            return std::string(functions[pick(0, std::size(functions) - 1)]) + "("
                + expression(depth - 1) + ")";
        case 2:
            return "-" + expression(depth - 1);
        case 3:
            return "(" + expression(depth - 1) + ")";
        case 4:
            return "(a=" + expression(depth - 1) + ")";
        default:
            return expression(depth - 1) + blank() + operators[pick(0, std::size(operators) - 1)]
                + blank() + expression(depth - 1);
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int pick(int low, std::size_t high) { return pick(low, static_cast<int>(high)); }
    std::string blank() { return pick(0, 3) == 0 ? " " : ""; }

    std::mt19937 m_random;
};

TEST(TreeReading, GeneratedTextsEvaluateAsTheirTrees)
{
    TextGenerator generate(29);
    const std::vector<std::vector<std::string>> setups
        = {{}, {"x=0.7", "a=-2.5"}, {"x=-3", "a=0", "random(5)"}, {"x=1e300", "sin=2"}};
    int failures = 0;
    for (int i = 0; i < 40000 && failures < 10; ++i) {
        const std::string text = i % 2 == 0 ? generate.soup() : generate.expression(4);
        std::string why;
        const bool same = readsAsTheEngine(setups[static_cast<std::size_t>(i) % 4], text, why);
        EXPECT_TRUE(same) << '"' << text << "\": " << why;
        failures += same ? 0 : 1;
    }
}

// An error mark is printed as a division by 0, which has its effect but reads as a division.
TEST(TreeReading, APrintedTreeIsReadAsTheSameTree)
{
    TextGenerator generate(4);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = i % 2 == 0 ? generate.soup() : generate.expression(4);
        const ParsedText parsed = parseText(text);
        if (containsKind(parsed.tree, parsed.root, NodeKind::ErrorMark))
            continue;
        const std::string printed = printTree(parsed.tree, parsed.root);
        const ParsedText again = parseText(printed);
        ASSERT_EQ(printTree(again.tree, again.root), printed) << '"' << text << '"';
        EXPECT_TRUE(again.unread.empty()) << '"' << text << "\" printed as \"" << printed << '"';
    }
}

struct LiteralCase
{
    long double value;
    const char *literal;
};

class NumberLiterals : public testing::TestWithParam<LiteralCase>
{ };

TEST_P(NumberLiterals, AreTheShortestThatReadBackExactly)
{
    const LiteralCase &c = GetParam();
    EXPECT_EQ(numberLiteral(c.value), c.literal);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberLiterals,
    testing::Values(LiteralCase {0, "0"}, LiteralCase {-0.0L, "-0"}, LiteralCase {2, "2"},
        LiteralCase {-2.5L, "-2.5"}, LiteralCase {0.1L, "0.1"}, LiteralCase {1e-5L, "0.00001"},
        LiteralCase {1234567.125L, "1234567.125"}, LiteralCase {1e15L, "1000000000000000"},
        LiteralCase {1e16L, "1E16"}, LiteralCase {1.5e300L, "1.5E300"},
        LiteralCase {2.0L / 3, "0.6666666666666666667"},
        LiteralCase {std::numeric_limits<long double>::infinity(), "1E5000"}));

} // namespace

#include "graph/calculus/integral.h"

#include "engine/enginesnapshot.h"
#include "engine/parser.h"
#include "graph/calculus/gausskronrod.h"
#include "graph/calculus/treeparser.h"
#include "graph/calculus/treeprinter.h"
#include "runtime/errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace calculus {

namespace {

constexpr Extended Epsilon = std::numeric_limits<Extended>::epsilon();
// The wanted error: 1E-17 of the integral of |f|, a little above what the rounding of the
// rule's sums allows (50 epsilon, 5.4E-18), so that 15 digits are right with room to spare;
// relative to the integral of |f| rather than the integral, whose cancellation (sin over a
// period) no rule can resolve better.
constexpr Extended RelativeTolerance = 1e-17L;
// The narrowest piece bisected, in t (below): where 60 bisections have not brought the error
// down, more would not either.
constexpr Extended MinPieceWidth = 0x1p-60L;
// Where a piece still in error first comes below this width, the run looks for a pole next to
// it (nearPole), while x there still has digits to spare (20 more bisections, and x at a pole
// inside [a, b] might round onto the pole and have no value).
constexpr Extended PoleCheckWidth = 0x1p-40L;
// Evaluations of the function at most: a smooth integrand takes a few hundred, a pole some
// 2500 before the narrowest piece; a jump costs some 2500 before the error falls below the
// tolerance, so a staircase ends here with its error estimate.
constexpr long MaxEvaluations = 20000;
// Points where the function has no value that a run steps round: an isolated one (sin(x)/x
// at 0, the pole 1/x at 0) is split off; more mean a stretch without values.
constexpr int MaxGaps = 8;

const char NoValueMessage[] = "구간 안에 값이 없는 곳이 있습니다";
const char DivergentMessage[] = "발산";

// The function at extended x, through the engine: "x=" and x's exact literal, then the text.
class Integrand
{
public:
    explicit Integrand(std::string_view function)
        : m_function(function)
    { }

    // f(x), or nullopt where the evaluation sets the error mark or fails.
    std::optional<Extended> at(Extended x)
    {
        ++m_evaluations;
        m_assignment = "x=" + numberLiteral(x);
        bool valid = true;
        try {
            parser::Evaluate(m_assignment, valid);
            const Extended y = parser::Evaluate(m_function, valid);
            if (valid)
                return y;
        } catch (const BriselError &) { }
        return std::nullopt;
    }

    long evaluations() const { return m_evaluations; }

private:
    std::string_view m_function;
    std::string m_assignment;
    long m_evaluations = 0;
};

// [a, b] as t in [0, 1] through x = a + (b - a) p(t), p(t) = 3t^2 - 2t^3, whose slope
// 6t(1 - t) vanishes at both ends: f(x) p'(t) is smooth in t where f behaves like a power of
// the distance to an end above -1/2 (sqrt(x), 1/sqrt(x) from 0), and milder elsewhere.
class Substitution
{
public:
    Substitution(Extended a, Extended b)
        : m_a(a)
        , m_b(b)
        , m_length(b - a)
    { }

    // x at t, from the nearer end, so that x near either end keeps its digits.
    Extended x(Extended t) const
    {
        return t <= 0.5L ? m_a + m_length * p(t) : m_b - m_length * p(1 - t);
    }
    // dx/dt.
    Extended slope(Extended t) const { return 6 * m_length * t * (1 - t); }

private:
    static Extended p(Extended t) { return t * t * (3 - 2 * t); }

    Extended m_a;
    Extended m_b;
    Extended m_length;
};

// g(t) = f(x(t)) x'(t), the integrand in t.
class MappedIntegrand
{
public:
    MappedIntegrand(Integrand &f, const Substitution &map)
        : m_f(f)
        , m_map(map)
    { }

    std::optional<Extended> at(Extended t)
    {
        const std::optional<Extended> y = m_f.at(m_map.x(t));
        if (!y)
            return std::nullopt;
        return *y * m_map.slope(t);
    }

    long evaluations() const { return m_f.evaluations(); }

private:
    Integrand &m_f;
    const Substitution &m_map;
};

// A piece [t0, t1] of [0, 1] and what the rule found on it.
struct Piece
{
    Extended t0 = 0;
    Extended t1 = 0;
    Extended value = 0; // the Kronrod sum
    Extended error = 0; // its error estimate
    Extended absolute = 0; // the Kronrod sum of |g|
    std::optional<Extended> gap; // a node where g has no value: the piece has no sums then

    Extended width() const { return t1 - t0; }
};

// The 21-point rule on [t0, t1], and QUADPACK's error estimate: the difference of the Kronrod
// and Gauss sums, scaled by how smooth g looks on the piece, and never below what rounding in
// the sums can resolve.
Piece applyRule(MappedIntegrand &g, Extended t0, Extended t1)
{
    Piece piece;
    piece.t0 = t0;
    piece.t1 = t1;
    const Extended centre = (t0 + t1) / 2;
    const Extended half = (t1 - t0) / 2;
    std::array<Extended, 21> values {};
    for (std::size_t k = 0; k < 21; ++k) {
        const Extended offset = half * gk21::Nodes[k < 11 ? k : 20 - k];
        const Extended t = k < 11 ? centre - offset : centre + offset;
        const std::optional<Extended> y = g.at(t);
        if (!y) {
            piece.gap = t;
            return piece;
        }
        values[k] = *y;
    }
    Extended kronrod = 0;
    Extended gauss = 0;
    for (std::size_t k = 0; k < 21; ++k) {
        const std::size_t node = k < 11 ? k : 20 - k;
        kronrod += gk21::KronrodWeights[node] * values[k];
        piece.absolute += gk21::KronrodWeights[node] * std::fabs(values[k]);
        if (node % 2 == 1)
            gauss += gk21::GaussWeights[node / 2] * values[k];
    }
    Extended spread = 0; // the Kronrod sum of |g - mean|
    for (std::size_t k = 0; k < 21; ++k)
        spread += gk21::KronrodWeights[k < 11 ? k : 20 - k] * std::fabs(values[k] - kronrod / 2);
    piece.value = kronrod * half;
    piece.absolute *= half;
    spread *= half;
    Extended error = std::fabs((kronrod - gauss) * half);
    if (spread != 0 && error != 0)
        error = spread * std::min<Extended>(1, std::pow(200 * error / spread, 1.5L));
    piece.error = std::max(50 * Epsilon * piece.absolute, error);
    return piece;
}

// Whether g grows like 1/(t - p) or faster towards a point p near the narrow piece, as at a
// pole, rather than like an integrable power (1/sqrt(t - p)) or not at all: |g| times the
// distance stays level from 16 to 65536 piece widths away on either side.
bool nearPole(MappedIntegrand &g, const Piece &piece)
{
    const Extended middle = (piece.t0 + piece.t1) / 2;
    const Extended nearDistance = 16 * piece.width();
    const Extended farDistance = 65536 * piece.width();
    for (const int side : {-1, 1}) {
        const Extended far = middle + side * farDistance;
        if (far <= 0 || far >= 1)
            continue;
        const std::optional<Extended> gNear = g.at(middle + side * nearDistance);
        const std::optional<Extended> gFar = g.at(far);
        if (gNear && gFar && std::fabs(*gNear) * nearDistance >= std::fabs(*gFar) * farDistance / 2)
            return true;
    }
    return false;
}

Integral failed(IntegralOutcome outcome, const char *message, long evaluations)
{
    Integral result;
    result.outcome = outcome;
    result.failure = message;
    result.evaluations = evaluations;
    return result;
}

// The adaptive run over [0, 1] in t: bisects the piece with the largest error until the sum
// of the errors is within the tolerance, stepping round isolated points without a value.
class AdaptiveRun
{
public:
    explicit AdaptiveRun(MappedIntegrand &g)
        : m_g(g)
    { }

    Integral run();

private:
    // Adds the pieces of [t0, t1], split at any point where g has no value; false when there
    // are too many such points.
    bool add(Extended t0, Extended t1);
    Piece takeWorst();
    Integral verdict(bool converged);

    MappedIntegrand &m_g;
    std::vector<Piece> m_pieces; // a heap on error
    int m_gaps = 0;
    bool m_overflow = false;
};

bool AdaptiveRun::add(Extended t0, Extended t1)
{
    std::vector<std::pair<Extended, Extended>> pending {{t0, t1}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        const Piece piece = applyRule(m_g, from, to);
        if (piece.gap) {
            if (++m_gaps > MaxGaps || !(*piece.gap > from && *piece.gap < to))
                return false;
            pending.emplace_back(from, *piece.gap);
            pending.emplace_back(*piece.gap, to);
            continue;
        }
        m_overflow = m_overflow || !std::isfinite(piece.value) || !std::isfinite(piece.error);
        m_pieces.push_back(piece);
        std::push_heap(m_pieces.begin(), m_pieces.end(),
            [](const Piece &p, const Piece &q) { return p.error < q.error; });
    }
    return true;
}

Piece AdaptiveRun::takeWorst()
{
    std::pop_heap(m_pieces.begin(), m_pieces.end(),
        [](const Piece &p, const Piece &q) { return p.error < q.error; });
    const Piece worst = m_pieces.back();
    m_pieces.pop_back();
    return worst;
}

Integral AdaptiveRun::run()
{
    if (!add(0, 1))
        return failed(IntegralOutcome::NoValueInside, NoValueMessage, m_g.evaluations());
    for (;;) {
        if (m_overflow)
            return failed(IntegralOutcome::Divergent, DivergentMessage, m_g.evaluations());
        Extended error = 0;
        Extended absolute = 0;
        for (const Piece &piece : m_pieces) {
            error += piece.error;
            absolute += piece.absolute;
        }
        const bool converged = error <= RelativeTolerance * absolute;
        if (converged || m_g.evaluations() >= MaxEvaluations
            || m_pieces.front().width() < MinPieceWidth)
            return verdict(converged);
        const Piece worst = takeWorst();
        if (worst.width() < PoleCheckWidth && 2 * worst.width() >= PoleCheckWidth
            && nearPole(m_g, worst))
            return failed(IntegralOutcome::Divergent, DivergentMessage, m_g.evaluations());
        const Extended middle = (worst.t0 + worst.t1) / 2;
        if (!add(worst.t0, middle) || !add(middle, worst.t1))
            return failed(IntegralOutcome::NoValueInside, NoValueMessage, m_g.evaluations());
    }
}

// The sums, once the run has ended: a number, unless the run stopped short at a pole.
Integral AdaptiveRun::verdict(bool converged)
{
    if (!converged && nearPole(m_g, m_pieces.front()))
        return failed(IntegralOutcome::Divergent, DivergentMessage, m_g.evaluations());
    Integral result;
    for (const Piece &piece : m_pieces) {
        result.value += piece.value;
        result.error += piece.error;
    }
    if (!std::isfinite(result.value) || !std::isfinite(result.error))
        return failed(IntegralOutcome::Divergent, DivergentMessage, m_g.evaluations());
    result.evaluations = m_g.evaluations();
    return result;
}

} // namespace

Integral integrate(std::string_view function, Extended a, Extended b)
{
    const parser::EngineStateKeeper keeper;
    const ParsedText parsed = parseText(function);
    if (containsCall(parsed.tree, parsed.root, "RANDOM"))
        return failed(
            IntegralOutcome::Random, "적분할 수 없습니다: random은 부를 때마다 값이 다릅니다", 0);
    if (a == b)
        return {};
    if (a > b) {
        Integral reversed = integrate(function, b, a);
        reversed.value = -reversed.value;
        return reversed;
    }
    if (!std::isfinite(b - a))
        return failed(IntegralOutcome::TooWide, "적분 구간이 너무 넓습니다", 0);
    Integrand f(function);
    const Substitution map(a, b);
    MappedIntegrand g(f, map);
    return AdaptiveRun(g).run();
}

} // namespace calculus

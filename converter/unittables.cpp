#include "converter/unittables.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// A unit as written down: its caption and its size in base units.
struct UnitDef
{
    std::string_view caption;
    Extended size;
};

constexpr UnitDef LengthUnits[] = {
    {"cm", 1.0L},
    {"m", 100.0L},
    {"in", 2.54L},
    {"ft", 30.48L},
    {"yd", 91.438L},
    {"mi", 160930.0L},
    {"자(尺)", 30.303L},
    {"간(間)", 181.818L},
    {"정(町)", 10909.0L},
    {"리(里)", 392727.0L},
};

// The page shows cm³ to gal first, then 홉, 되 and 말.
constexpr std::size_t VolumeTopUnit = 3;
constexpr UnitDef VolumeUnits[] = {
    {"홉(合)", 1.0L},
    {"되", 10.0L},
    {"말(斗)", 100.0L},
    {" cm³", 0.00554L},
    {" m³", 5543.52L},
    {"ℓ", 5.54352L},
    {" in³", 0.09083L},
    {" ft³", 156.966L},
    {" yd³", 4238.09L},
    {"gal", 20.9833L},
};

constexpr UnitDef AreaUnits[] = {
    {"평방자(尺)", 1.0L},
    {"평(坪)", 36.0L},
    {"단보(段步)", 10800.0L},
    {"정보(町步)", 108000.0L},
    {" m²", 10.89L},
    {"a", 1089.0L},
    {" ft²", 1.0117L},
    {" yd²", 9.1055L},
    {"acre", 44071.2L},
};

constexpr UnitDef WeightUnits[] = {
    {"g", 1.0L},
    {"kg", 1000.0L},
    {"t", 1000000.0L},
    {"gr", 0.06479L},
    {"oz", 28.3695L},
    {"p", 453.592L},
    {"돈(刀)", 3.75L},
    {"근(斤)", 600.0L},
    {"관(貫)", 3750.0L},
};

// What the conversions and the pages rely on: unit 0 is the base unit (size exactly 1), every
// size is positive and finite (so every factor is, and no division by a factor fails), every
// unit has a caption, and the top row's unit is one of the table's.
template<std::size_t N>
constexpr bool wellFormed(const UnitDef (&units)[N], std::size_t topUnit)
{
    return units[0].size == 1 && topUnit < N
        && std::all_of(std::begin(units), std::end(units), [](const UnitDef &u) {
               return !u.caption.empty() && u.size > 0
                   && u.size <= std::numeric_limits<Extended>::max();
           });
}

static_assert(wellFormed(LengthUnits, 0));
static_assert(wellFormed(VolumeUnits, VolumeTopUnit));
static_assert(wellFormed(AreaUnits, 0));
static_assert(wellFormed(WeightUnits, 0));

// The factor is made in two roundings on purpose: the size is a long double literal (the
// decimal rounded to the nearest extended), then 1 is divided by that in extended. Rounding
// the exact quotient 1/size once would give a different last bit for four of the units.
Unit unit(const UnitDef &def)
{
    volatile Extended divisor = def.size; // keep the division in run-time extended arithmetic
    return Unit {def.caption, def.size, 1.0L / divisor};
}

template<std::size_t N>
std::array<Unit, N> units(const UnitDef (&defs)[N])
{
    std::array<Unit, N> made;
    std::transform(std::begin(defs), std::end(defs), made.begin(), unit);
    return made;
}

} // namespace

const UnitTable &lengthTable()
{
    static const auto made = units(LengthUnits);
    static const UnitTable table {"length", made};
    return table;
}

const UnitTable &volumeTable()
{
    static const auto made = units(VolumeUnits);
    static const UnitTable table {"volume", made, VolumeTopUnit};
    return table;
}

const UnitTable &areaTable()
{
    static const auto made = units(AreaUnits);
    static const UnitTable table {"area", made};
    return table;
}

const UnitTable &weightTable()
{
    static const auto made = units(WeightUnits);
    static const UnitTable table {"weight", made};
    return table;
}

std::span<const UnitTable *const> allUnitTables()
{
    static const std::array<const UnitTable *, 4> tables {
        &lengthTable(),
        &volumeTable(),
        &areaTable(),
        &weightTable(),
    };
    return tables;
}

const UnitTable *unitTableByName(std::string_view name)
{
    for (const UnitTable *table : allUnitTables()) {
        if (table->name == name)
            return table;
    }
    return nullptr;
}

std::size_t unitAtRow(const UnitTable &table, std::size_t row)
{
    return (table.topUnit + row) % table.units.size();
}

#include "converter/unittables.h"

#include <array>

namespace {

// The factor is made in two roundings on purpose: the size is a long double literal (the
// decimal rounded to the nearest extended), then 1 is divided by that in extended. Rounding
// the exact quotient 1/size once would give a different last bit for four of the units.
Unit unit(std::string_view caption, Extended size)
{
    volatile Extended divisor = size; // keep the division in run-time extended arithmetic
    return Unit {caption, size, 1.0L / divisor};
}

} // namespace

const UnitTable &lengthTable()
{
    static const std::array<Unit, 10> units {
        unit("cm", 1.0L),
        unit("m", 100.0L),
        unit("in", 2.54L),
        unit("ft", 30.48L),
        unit("yd", 91.438L),
        unit("mi", 160930.0L),
        unit("자(尺)", 30.303L),
        unit("간(間)", 181.818L),
        unit("정(町)", 10909.0L),
        unit("리(里)", 392727.0L),
    };
    static const UnitTable table {"length", units};
    return table;
}

const UnitTable &volumeTable()
{
    static const std::array<Unit, 10> units {
        unit("홉(合)", 1.0L),
        unit("되", 10.0L),
        unit("말(斗)", 100.0L),
        unit(" cm³", 0.00554L),
        unit(" m³", 5543.52L),
        unit("ℓ", 5.54352L),
        unit(" in³", 0.09083L),
        unit(" ft³", 156.966L),
        unit(" yd³", 4238.09L),
        unit("gal", 20.9833L),
    };
    static const UnitTable table {"volume", units};
    return table;
}

const UnitTable &areaTable()
{
    static const std::array<Unit, 9> units {
        unit("평방자(尺)", 1.0L),
        unit("평(坪)", 36.0L),
        unit("단보(段步)", 10800.0L),
        unit("정보(町步)", 108000.0L),
        unit(" m²", 10.89L),
        unit("a", 1089.0L),
        unit(" ft²", 1.0117L),
        unit(" yd²", 9.1055L),
        unit("acre", 44071.2L),
    };
    static const UnitTable table {"area", units};
    return table;
}

const UnitTable &weightTable()
{
    static const std::array<Unit, 9> units {
        unit("g", 1.0L),
        unit("kg", 1000.0L),
        unit("t", 1000000.0L),
        unit("gr", 0.06479L),
        unit("oz", 28.3695L),
        unit("p", 453.592L),
        unit("돈(刀)", 3.75L),
        unit("근(斤)", 600.0L),
        unit("관(貫)", 3750.0L),
    };
    static const UnitTable table {"weight", units};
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

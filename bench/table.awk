# Turns the data lines of run.sh into Markdown tables with the ratios and the target verdicts.
#   case ID HEAVY TEXT...   time RUNNER ID NS   ir RUNNER ID COUNT

function fmt(v)
{
    if (v == "")
        return "-"
    return v >= 100 ? sprintf("%.0f", v) : sprintf("%.1f", v)
}

function ratio(a, b)
{
    if (a == "" || b == "" || b == 0)
        return ""
    return a / b
}

# Speed-up over muparser, target at least 20; ours over the floor, target at most 3 where heavy.
function verdict(speedup, overFloor, heavy,    s)
{
    if (speedup == "" && overFloor == "")
        return "-"
    s = (speedup != "" && speedup >= 20) ? "ok" : "MISSED >=20x"
    if (heavy)
        s = s ", " ((overFloor != "" && overFloor <= 3) ? "ok" : "MISSED <=3x floor")
    return s
}

function table(kind, title, unit,    i, id, ours, mt, mc, fl, su, of)
{
    print "### " title
    print ""
    print "| Text | ours " unit " | muparser SetExpr+Eval | muparser Eval (compiled) | floor "   \
          "| muparser SetExpr+Eval / ours (>= 20) | ours / floor (<= 3, function-heavy) | targets |"
    print "|---|---:|---:|---:|---:|---:|---:|---|"
    for (i = 1; i <= ncase; ++i) {
        id = ids[i]
        ours = val[kind, "ours", id]
        mt = val[kind, "muparser_text", id]
        mc = val[kind, "muparser_compiled", id]
        fl = val[kind, "floor", id]
        su = ratio(mt, ours)
        of = ratio(ours, fl)
        printf "| `%s` | %s | %s | %s | %s | %s | %s | %s |\n", text[id], fmt(ours), fmt(mt), \
            fmt(mc), fmt(fl), (su == "" ? "-" : sprintf("%.1fx", su)), \
            (of == "" ? "-" : sprintf("%.2fx", of)) (heavy[id] ? "" : " (n/a)"), \
            verdict(su, of, heavy[id])
        if (kind == "time" && su != "" && su < 20) ++missed
        if (kind == "time" && heavy[id] && of != "" && of > 3) ++missed
        if (kind == "ir" && su != "" && su < 20) ++missedIr
        if (kind == "ir" && heavy[id] && of != "" && of > 3) ++missedIr
    }
    print ""
}

$1 == "case" {
    ids[++ncase] = $2
    heavy[$2] = $3 + 0
    t = $0
    sub(/^case [^ ]+ [^ ]+ /, "", t)
    text[$2] = t
    next
}
$1 == "time" || $1 == "ir" {
    val[$1, $2, $3] = $4
    have[$1] = 1
}

END {
    if (have["time"])
        table("time", "Time per evaluation (ns, median)", "ns")
    if (have["ir"])
        table("ir", "Instructions per evaluation (callgrind)", "Ir")
    printf "Targets missed: %d by time, %d by instructions.\n", missed, missedIr
    if (have["ir"]) {
        print ""
        print "Callgrind counts an x87 instruction as one, and expl and logl are little more"
        print "than one (fyl2x, f2xm1), so the floor's instruction counts understate its exp and"
        print "ln work: judge the floor target by time, the muparser target by both."
    }
}

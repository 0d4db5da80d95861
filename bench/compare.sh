#!/usr/bin/env bash
# Runs the drawing benchmarks of two build trees side by side: both on the same core, one after the other,
# round after round, so that both see the same load (graphics_bench, and present_bench where a tree has it).
# Prints each benchmark's median CPU time per tree, the median over the rounds of the second tree's time over
# the first's, the ratio of the two trees' least times (the rounds the machine disturbed least), and the
# empty frame's share of the battle frame in each tree (both taken in the same round).
#
#   bench/compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS] [CORE]
#
# A benchmark missing from a tree (say BM_EmptyFrame in an older one) is left out of its columns.
set -euo pipefail
base=${1:?usage: compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS] [CORE]}
new=${2:?usage: compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS] [CORE]}
rounds=${3:-9}
core=${4:-2}
filter='^BM_(BattleFrame|BattleFrameField|BattleFrameUnits|SpritePass|EmptyFrame)$'

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
    for tree in base new; do
        dir=$base
        [ "$tree" = new ] && dir=$new
        for program in graphics_bench present_bench; do
            [ -x "$dir/bench/$program" ] || continue
            # name,iterations,real_time,cpu_time,...: keep the name and the CPU time
            taskset -c "$core" "$dir/bench/$program" --benchmark_filter="$filter" --benchmark_min_time=0.3 \
                --benchmark_format=csv 2>/dev/null |
                awk -F, -v t="$tree" -v r="$round" '$1 ~ /^"BM_/ { gsub(/"/, "", $1); print t, r, $1, $4 }' \
                    >>"$out/times"
        done
    done
done

awk -v order="BM_BattleFrame BM_BattleFrameField BM_BattleFrameUnits BM_SpritePass BM_EmptyFrame" '
function median(list,    n, i, j, x, v) {
    n = split(list, v, " ")
    for (i = 2; i <= n; ++i) {
        x = v[i]
        for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]
        v[j + 1] = x
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
# the median over the rounds of a / b, from the times of two benchmarks of two trees
function ratio(ta, a, tb, b,    r, list) {
    list = ""
    for (r = 1; r <= rounds; ++r)
        if ((ta, r, a) in t && (tb, r, b) in t) list = list " " t[ta, r, a] / t[tb, r, b]
    return list == "" ? "-" : sprintf("%.3f", median(list))
}
function least(tree, name,    r, m) {
    m = -1
    for (r = 1; r <= rounds; ++r)
        if ((tree, r, name) in t && (m < 0 || t[tree, r, name] < m)) m = t[tree, r, name]
    return m
}
function column(tree, name,    r, list) {
    list = ""
    for (r = 1; r <= rounds; ++r)
        if ((tree, r, name) in t) list = list " " t[tree, r, name]
    return list == "" ? "-" : sprintf("%.1f", median(list))
}
{ t[$1, $2, $3] = $4; if ($2 > rounds) rounds = $2 }
END {
    printf "%-20s %10s %10s %9s %9s\n", "CPU time (us)", "base", "new", "new/base", "least"
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i) {
        lb = least("base", names[i]); ln = least("new", names[i])
        printf "%-20s %10s %10s %9s %9s\n", names[i], column("base", names[i]), column("new", names[i]),
               ratio("new", names[i], "base", names[i]), (lb > 0 && ln > 0 ? sprintf("%.3f", ln / lb) : "-")
    }
    printf "BM_EmptyFrame / BM_BattleFrame: base %s, new %s\n", ratio("base", "BM_EmptyFrame", "base", "BM_BattleFrame"),
           ratio("new", "BM_EmptyFrame", "new", "BM_BattleFrame")
}' "$out/times"

# Sourced by the benchmark scripts that take rounds, which append a line
# "NAME figure..." to "$work/results" for each run: median_of NAME COLUMN
# prints the median of column COLUMN over the runs of NAME.
median_of() {
  awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$work/results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

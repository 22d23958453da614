(benchmark smt_distinct :extrafuns ((a U) (b U)) :assumption (= a b) :formula (distinct a b))

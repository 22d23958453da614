(benchmark t1 :logic QF_UF :extrafuns ((a U) (b U)) :extrapreds ((p U))
 :assumption (p a) :assumption (= a b) :formula (not (p b)))

(benchmark sat1 :logic QF_UF :extrafuns ((a U) (b U)) :extrapreds ((p U))
 :assumption (p a) :formula (not (p b)))

(benchmark f8 :extrafuns ((a3 Int) (b3 Int) (u3 U) (v3 U) (w3 U) (m3 Array2) (i3 Int)) :extrapreds ((p3) (q3 Int) (r3 Int Int))
 :formula (and (< a3 b3) (>= a3 12) (q3 (- 5 3))))

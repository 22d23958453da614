(benchmark f5 :extrafuns ((a3 Int) (b3 Int) (u3 U) (v3 U) (w3 U) (m3 Array2) (i3 Int)) :extrapreds ((p3) (q3 Int) (r3 Int Int))
 :formula (let (?y (+ a3 1)) (q3 ?y)))

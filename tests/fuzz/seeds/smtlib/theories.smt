(benchmark theories
  :logic AUFLIA
  :status unsat
  :source { written for the fuzz target }
  :extrasorts (S)
  :extrafuns ((f Int Int) (a Int) (b Int) (m Array1) (n Array2) (c S) (d S) (e S) (g S S) (h Real) (k Real))
  :extrapreds ((p Int) (q S S) (r))
  :assumption (forall (?x Int) (?y Int) (implies (p ?x) (p (+ ?x ?y))))
  :assumption (exists (?z S) (q ?z c))
  :assumption (let (?v (* 2 a)) (>= ?v (- b 1)))
  :assumption (flet ($w (p (~ 5))) (iff $w (not r)))
  :assumption (= (select (store m a 3) a) 3)
  :assumption (< h (+ k 1.5))
  :assumption (if_then_else r (= (ite (p a) c d) e) (xor r (q c d)))
  :formula (and (distinct c d e (g c) (g d)) (or (p (f a)) (not (p 12))) (= (select n a) m)))

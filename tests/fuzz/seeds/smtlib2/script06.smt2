(declare-fun a () Int)(declare-fun b () Real)(declare-fun p (Int) Bool)
(assert (let (?z (+ a 1)) (and (< a ?z) (distinct a ?z) (ite (p a) (>= a 0) (<= a 0)))))

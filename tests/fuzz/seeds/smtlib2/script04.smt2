(declare-fun x8 () Int)(assert (= x8 (/ x8 2)))

(declare-sort S7 0)(declare-fun c7 () S7)(declare-fun f7 Int Int)(declare-fun g7 () Int Int)
(declare-fun h7 ((Array Int Int)) Int)(declare-fun a7 () (Array Int Int))(push 1)(get-model)
(define-sort (D7 E7))(assert (= (f7 1) (/ (g7 2) h7)))

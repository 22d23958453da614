(set-logic QF_UF)
(declare-fun b () Bool)
(assert (xor b (not b)))
(exit)

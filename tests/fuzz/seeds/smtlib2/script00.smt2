(set-logic QF_LIA)(declare-fun x7 () Int)(assert (> x7 0))(check-sat)(exit)

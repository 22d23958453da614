(declare-fun a11 () U)(declare-fun f11 U U)(declare-fun p11 U Bool)
(assert (forall (?x U) (exists (?y U) (and (p11 (f11 ?x)) (not (p11 ?y)) (= ?x (f11 a11))))))

% An empty input clause: refuted before the loop starts.
cnf(c1,axiom,p(a)).
cnf(c2,axiom,$false).

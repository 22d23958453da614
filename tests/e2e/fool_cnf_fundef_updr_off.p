tff(p_type,type,p: $o > $o).
cnf(d,axiom,u(s(X),Y) = r(X,Y)).
cnf(e,axiom,p((q))).
cnf(g,axiom,w(r(a,b))).

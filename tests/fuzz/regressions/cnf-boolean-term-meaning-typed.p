% The reproducer with the boolean argument position declared.
tff(p_type,type,p: $o > $o).
cnf(a,axiom,p((q))).
cnf(b,axiom,~p($true)).
cnf(c,axiom,q).

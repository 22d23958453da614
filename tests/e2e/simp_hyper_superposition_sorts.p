% The factored unit p(X,X) (X of s1) meets the kept ~p(c,f(X)) (X of s0): the two
% clauses' variables are apart, so X is c and f(X) stays a term over s0.
tff(s0_type,type,s0: $tType).
tff(s1_type,type,s1: $tType).
tff(f_type,type,f: s0 > s1).
tff(c_type,type,c: s1).
tff(p_type,type,p: (s1 * s1) > $o).
tff(a1,axiom,![X:s0]: ~p(c,f(X))).
tff(a2,axiom,![X:s1,Y:s1]: (p(X,Y) | p(Y,X))).

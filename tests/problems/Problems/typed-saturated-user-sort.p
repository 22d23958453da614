% Typed fixture, satisfiable: the saturation ends with clauses over a user sort
% and symbols typed with it.
% Status   : Satisfiable
tff(s_type,type, s: $tType).
tff(c_type,type, c: s).
tff(f_type,type, f: s > $i).
tff(p_type,type, p: ($i * s) > $o).
tff(a,axiom, ![X:$i,Y:s]: (p(X,Y) | ~p(f(Y),c))).
tff(b,axiom, ![Y:s]: p(f(Y),Y)).

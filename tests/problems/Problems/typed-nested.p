% Typed fixture: two user sorts, equality, nested quantifiers, and variables
% of $i named as variables of other sorts elsewhere in the problem.
% Status   : CounterSatisfiable
tff(s_type,type, s: $tType).
tff(t_type,type, t: $tType).
tff(g_type,type, g: t > s).
tff(e_type,type, e: s).
tff(r_type,type, r: (s * t) > $o).
tff(q_type,type, q: $i > $o).
tff(a1,axiom, ![X:s]: ?[Y:t]: (r(X,Y) | X = g(Y))).
tff(a2,axiom, ![X:$i]: (q(X) => ![Y:$i]: q(Y))).
tff(a3,axiom, ?[X:t]: (r(e,X) & ![Y:s]: (Y = e | ~r(Y,X)))).
tff(c,conjecture, ![X:t]: ?[Y:s]: (r(Y,X) & ![Z:$i]: q(Z))).

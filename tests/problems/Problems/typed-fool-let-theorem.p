% Typed fixture, a theorem: a $let binding of a constant and of a function
% with a typed parameter, used in a formula and inside a term.
% Status   : Theorem
tff(p_type,type, p: $i > $o).
tff(f_type,type, f: $i > $i).
tff(a_type,type, a: $i).
tff(ax,axiom, ![X:$i]: p(f(X))).
tff(c,conjecture, $let(b := f(a), p(b) & $let(g(Y:$i) := f(Y), p(g(b))))).

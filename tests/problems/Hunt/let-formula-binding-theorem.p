% Typed fixture, a theorem: $let binds x to a formula inside a binding of x to
% a term, and r to a formula with a parameter; the inner binding of x wins in
% its body, the outer one after it.
% Status   : Theorem
tff(c_type, type, c: $i).
tff(p_type, type, p: $i > $o).
tff(q_type, type, q: $i > $o).
tff(ax1, axiom, ![X:$i]: (p(X) => q(X))).
tff(ax2, axiom, p(c)).
tff(g, conjecture, $let(x := c, $let(x := q(c), x) & $let(r(Y:$i) := (p(Y) & q(Y)), r(x)))).

% A typed problem: a user sort, typed functions and predicates, a conjecture.
tff(s_type, type, s: $tType).
tff(f_type, type, f: $i > s).
tff(g_type, type, g: s > $i).
tff(q_type, type, q: (s * $int) > $o).
tff(ax, axiom, ![X: s]: q(X, 3)).
fof(goal, conjecture, ?[X]: p(g(f(X)))).
cnf(c, axiom, p(a) | ~p(b)).

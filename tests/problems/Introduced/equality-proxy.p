% Status : Unsatisfiable
% Under an equality proxy the proof takes its definition, its replacements and one of its
% axioms; e is a binary predicate that no step of the proof uses.
cnf(a,axiom,f(a) = g(b)).
cnf(b,axiom,h(c) = g(b)).
cnf(c,axiom,p(f(a))).
cnf(d,axiom,~p(h(c))).
cnf(e,axiom,e(a,c) | ~e(c,a)).

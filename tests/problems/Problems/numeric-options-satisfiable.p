% A small satisfiable fof problem for the runs of every numeric option value
% in the finite model builder: a disjunction of conjunctions that the default
% naming threshold names, cases over p and q, and r true at f(a) but not at
% a, so that a model has two elements at least.
% Status   : Satisfiable
fof(cases, axiom, ![X]: (p(X) | q(X))).
fof(p_case, axiom, ![X]: (~p(X) | r(f(X)))).
fof(split, axiom, p(a) & ~q(b)).
fof(named, axiom, (s1 & s2 & s3) | (t1 & t2 & t3)).
fof(moves, axiom, ~r(a)).

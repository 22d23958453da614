% A small fof theorem for the runs of every numeric option value: a
% disjunction of conjunctions that the default naming threshold names, cases
% over p and q that splitting takes apart, and an equation between the
% functions of the two cases.
% Status   : Theorem
fof(cases, axiom, ![X]: (p(X) | q(X))).
fof(p_case, axiom, ![X]: (~p(X) | r(f(X)))).
fof(q_case, axiom, ![X]: (~q(X) | r(g(X)))).
fof(same, axiom, ![X]: f(X) = g(X)).
fof(named, axiom, (s1 & s2 & s3) | (t1 & t2 & t3)).
fof(goal, conjecture, ?[X]: r(f(X))).

% p(a), p(X) => q(X) and ~q(a): two resolution steps to the empty clause.
cnf(pa, axiom, p(a)).
cnf(pq, axiom, ~p(X) | q(X)).
cnf(nq, negated_conjecture, ~q(a)).

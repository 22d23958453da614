% A resolution step and a superposition step: f(a) = b rewrites q(f(a)), and
% the rewritten unit resolves with p(X) | ~q(X) against the conjecture.
cnf(c1, axiom, p(X) | ~q(X)).
cnf(c2, axiom, q(f(a))).
cnf(c3, axiom, f(a) = b).
cnf(c4, negated_conjecture, ~p(b)).

% f is idempotent, so f(f(a)) = a: the kept unit equation rewrites the
% negated goal down to a != a.
cnf(f_idempotent, axiom, f(X) = X).
cnf(goal, negated_conjecture, f(f(a)) != a).

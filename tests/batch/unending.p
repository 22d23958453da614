% Satisfiable, and no saturation of it ends: p(a), p(f(a)), p(f(f(a))), ...
% Its slices run to their limits.
fof(start, axiom, p(a)).
fof(step, axiom, ![X]: (p(X) => p(f(X)))).
fof(goal, conjecture, q(a)).

% Status : Satisfiable
% The one axiom defines f: function definition elimination leaves no clause,
% and f is only its definition (with the equality proxy's congruence axioms too).
fof(a,axiom,![X]: f(X) = g(X)).

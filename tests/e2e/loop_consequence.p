% Claim c3 follows from claims c1 and c2, and neither c1 nor c2 follows from
% the others. The clause of claim names is first derived with ~c1 and ~c2
% each repeated.
fof(c1, claim, ![X]: (a(X) => (b(X) & e(X)))).
fof(c2, claim, a(k)).
fof(c3, claim, b(k) & e(k)).

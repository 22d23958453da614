% fof fixture, a theorem: $let binds x to a formula with a parameter, used as
% a formula and as the condition of an if-then-else.
% Status   : Theorem
fof(ax, axiom, p & q).
fof(c, conjecture, $let(x(X) := (s(X) | p), x(a) & $ite(x(b), q, ~q))).

% fof fixture, counter-satisfiable: $let binds x to a formula and y to a term;
% the formula x stands as a formula and as a boolean argument of an equation.
% Status   : CounterSatisfiable
fof(ax, axiom, $let(x := (p & ~q), $let(y := c, x & (x = $true) & r(y)))).
fof(g, conjecture, q | ~r(c)).

% fof fixture, counter-satisfiable: the inner $let binds x to the term c,
% shadowing the outer binding of x to a formula, so the conjecture says c = d,
% which the axiom denies.
% Status   : CounterSatisfiable
fof(ax, axiom, $let(x := c, x != d & p(x))).
fof(g, conjecture, $let(x := (p(d) | ~p(d)), $let(x := c, x = d))).

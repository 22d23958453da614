% $distinct with a constant twice is false: the axiom is unsatisfiable. A
% distinct group (which holds each member once) would have called it satisfiable.
fof(five, axiom, $distinct(a, b, c, a, d)).

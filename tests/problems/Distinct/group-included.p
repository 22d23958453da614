% Status   : Theorem
% A group of five stated in an included file; the domain has one element.
include('Distinct/group-included.ax').
fof(bound,axiom, ![X]: X = c).
fof(c,conjecture, k1 = k2).

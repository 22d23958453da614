% An assumption that leaves the conjecture open: a model makes p(b) true, p(a) false.
% Status   : CounterSatisfiable
fof(h,assumption, p(a) | p(b)).
fof(c,conjecture, p(a)).

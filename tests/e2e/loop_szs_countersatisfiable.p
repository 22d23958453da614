% The conjecture q(a) does not follow from p(a).
fof(pa, axiom, p(a)).
fof(qa, conjecture, q(a)).

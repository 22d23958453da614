% The $let binds its own f; the f0 of unit b is another constant. The problem
% is satisfiable, and the output must keep the two apart.
fof(x,axiom,q(f)).
tff(a,axiom,p($let(f := a, f))).
fof(b,axiom,~p(f0)).

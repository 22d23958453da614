% The shortened clause q(a) | r is refuted by ~q(a) and ~r; the proof shows
% the subsumption resolution steps.
cnf(c1,axiom,~p(X) | q(X)).
cnf(c2,axiom,p(a) | q(a) | r).
cnf(c3,axiom,~q(a)).
cnf(c4,axiom,~r).

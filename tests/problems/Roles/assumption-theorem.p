% An assumption the proof needs: without it the conjecture does not follow.
% Status   : Theorem
fof(ax,axiom, ![X]: (p(X) => q(f(X)))).
fof(h,assumption, p(a)).
fof(c,conjecture, ?[Y]: q(Y)).

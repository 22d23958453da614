% A random problem whose refutation splits clauses of both sides: colour
% unblocking makes the component s(lg(lf(X),lc)) of a left clause look
% transparent, and a step then joins it with a clause resting on a right
% component. No interpolant can be read off such a refutation, so none is
% printed.
% options: --color_unblocking on --selection 1
% expect: not extracted
tolmara(symbol,predicate,lp,1,left).
tolmara(symbol,function,lf,1,left).
tolmara(symbol,function,lg,2,left).
tolmara(symbol,function,lc,0,left).
tolmara(symbol,predicate,rp,1,right).
tolmara(symbol,function,rf,1,right).
tolmara(symbol,function,rc,0,right).
tolmara(symbol,function,rd,0,right).
tolmara(left_formula).
fof(l0,axiom,![X,Y]: (s(Y) | s(lg(lf(X),lc)) | s(lf(lg(Y,lc))))).
fof(l1,axiom,![X,Y]: (~r(lc,X) | q(lc))).
fof(l2,axiom,![X,Y]: (~r(Y,lf(lf(lc))) | ~r(Y,X) | s(lc))).
fof(l3,axiom,![X,Y]: (~q(lf(Y)) | ~r(lc,Y))).
tolmara(end_formula).
tolmara(right_formula).
fof(r0,axiom,![X,Y]: (~r(X,rf(rf(rc))))).
fof(r1,axiom,![X,Y]: (~s(X) | r(rf(Y),rf(rf(X))))).
fof(r2,axiom,![X,Y]: (r(Y,rf(rd)))).
fof(r3,axiom,![X,Y]: (~r(rf(rf(rc)),X) | s(rc) | ~r(rf(Y),rf(rf(Y))))).
tolmara(end_formula).

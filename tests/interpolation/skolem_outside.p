% An existential outside both blocks: its Skolem constant is a symbol of
% neither side, and selecting all literals the refutation leaves it in the
% only formula the proof offers, so no interpolant is printed.
% options: --selection 0
% expect: not extracted
tolmara(symbol,predicate,lp,1,left).
fof(o1,axiom, ?[Y]: s(Y)).
tolmara(left_formula).
fof(l1,axiom, ![Y]: (s(Y) => lp(Y))).
fof(l2,axiom, ![Y]: (lp(Y) => t(Y))).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom, ![Y]: ~t(Y)).
tolmara(end_formula).

% Only infinite models: a run ends only at its time limit, which the problem may not set.
tolmara(option,time_limit,20).
fof(a1,axiom,![X]:p(X,f(X))).
fof(a2,axiom,![X,Y,Z]:((p(X,Y) & p(Y,Z)) => p(X,Z))).
fof(a3,axiom,![X]:~p(X,X)).

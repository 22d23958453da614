% Status : Theorem - a question, not a conjecture: r(a,b) gives the witnesses a and b
fof(a1,axiom, r(a,b)).
fof(a2,axiom, ![X]: ~r(X,X)).
fof(q,question, ?[X,Y]: r(X,Y)).

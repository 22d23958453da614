% Status   : Satisfiable
% Three distinct objects fill a domain of at most three elements.
fof(bound,axiom, ![X]: (X = "o1" | X = "o2" | X = "o3")).
fof(p,axiom, p("o1") & ~p("o2") & ~p(a)).

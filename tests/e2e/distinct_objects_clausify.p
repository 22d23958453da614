% Unsatisfiable: five distinct objects and a domain of one element. Every
% clause that mentions an object is a tautology and is deleted, so the
% clausified problem keeps the objects as one $distinct unit.
fof(t1, axiom, p("o1") | ~p("o1")).
fof(t2, axiom, p("o2") | ~p("o2")).
fof(t3, axiom, p("o3") | ~p("o3")).
fof(t4, axiom, p("o4") | ~p("o4")).
fof(t5, axiom, p("o5") | ~p("o5")).
fof(c, axiom, ![X,Y]: X = Y).

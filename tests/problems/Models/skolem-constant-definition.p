% Status : Satisfiable
% b is defined by a Skolem constant (b = sK0, from the existential) and d by b:
% both definitions speak of the Skolem constant, which the model must give.
fof(a,axiom,?[Y]: b = Y).
fof(d,axiom,d = b).
fof(p,axiom,p(d) & ~p(e)).

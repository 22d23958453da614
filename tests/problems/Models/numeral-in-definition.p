% Status : Satisfiable
% A removed definition that speaks of a numeral: the definition stands in the
% model as the tables do, with the numeral as written.
fof(a,axiom,d <=> p(1)).
fof(b,axiom,p(1) | p(2)).
fof(c,axiom,~p(2)).

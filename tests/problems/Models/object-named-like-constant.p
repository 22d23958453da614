% Status : Satisfiable
% The constant a and the distinct object "a" are two elements.
fof(x,axiom,p(a) & ~p("a")).

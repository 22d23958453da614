% Status : Satisfiable
% The definition of d is removed before the model builder runs (d occurs nowhere
% else) and b becomes pure: a model must make d true, as b is.
fof(d,axiom,d <=> (a | b)).
fof(x,axiom,a | b).
fof(c,axiom,~a).

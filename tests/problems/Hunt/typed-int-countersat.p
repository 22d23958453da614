% Typed fixture with integer arithmetic, counter-satisfiable: f(X) = X + 1 is
% a model of the axiom in which the conjecture fails.
% Status   : CounterSatisfiable
tff(f_type,type, f: $int > $int).
tff(a1,axiom, ![X:$int]: $greater(f(X), X)).
tff(g,conjecture, ?[X:$int]: $less(f(X), X)).

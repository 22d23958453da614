% Status   : Theorem
% Three distinct objects in a domain of at most two elements, only in the conjecture.
tff(bound,axiom, ![X:$i]: (X = a | X = b)).
tff(c,conjecture, "o1" = "o2" | "o2" = "o3").

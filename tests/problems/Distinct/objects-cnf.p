% Status   : Unsatisfiable
% Three distinct objects in a domain of one element.
cnf(bound,axiom, X = c).
cnf(n1,negated_conjecture, "o1" != "o2").
cnf(n2,negated_conjecture, "o2" != "o3").

% Ground equalities and disequalities over eight constants, in split clauses, so
% that congruence closure on splitting finds several conflicts in one SAT model:
% how many of their cores become SAT clauses is what --cc_unsat_cores chooses
% (first: one; small_ones: the shortest ones; all: every one), and each choice
% leads to its own number of SAT clauses. Unsatisfiable (E agrees).
cnf(n0,axiom,~p0(k)).
cnf(c0,axiom,a != g | b != f | p0(X)).
cnf(c1,axiom,g != e | c = d).
cnf(c2,axiom,a = c).
cnf(n3,axiom,~p3(k)).
cnf(c3,axiom,b != h | a = g | p3(X)).
cnf(n4,axiom,~p4(k)).
cnf(c4,axiom,e = g | b = c | p4(X)).
cnf(c5,axiom,a != d | c != f | g = f).
cnf(n6,axiom,~p6(k)).
cnf(c6,axiom,c = e | f = g | p6(X)).
cnf(n7,axiom,~p7(k)).
cnf(c7,axiom,h != g | p7(X)).
cnf(n8,axiom,~p8(k)).
cnf(c8,axiom,h = c | f = a | p8(X)).
cnf(n9,axiom,~p9(k)).
cnf(c9,axiom,b != a | e != c | f != c | p9(X)).
cnf(c10,axiom,f != g).

% A problem with axioms of its own; the training solution used sub_cd and the
% transitivity of the common theory, which are marked as learned.
include('theory.ax').
fof(sub_cd, axiom, sub(c, d)).
fof(sub_de, axiom, sub(d, e)).
fof(goal, conjecture, sub(a, d)).

% A solution found before: it used sub_cd and the transitivity axiom.
fof(f1, axiom, sub(c, d), file('learned.p', sub_cd)).
fof(f2, axiom, ![X, Y, Z]: ((sub(X, Y) & sub(Y, Z)) => sub(X, Z)), file('theory.ax', subset_trans)).
fof(f3, plain, $false, inference(resolution, [], [f1, f2])).

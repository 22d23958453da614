% The left side gives every X an r-successor through its own g; selecting
% all maximal literals, the refutation unblocks r(X,g(X)) to r(X,sK(X)) with
% a fresh unary sK, which the interpolant must quantify away as ![X]:?[Y]:.
% options: --color_unblocking on --selection 1
tolmara(symbol,function,g,1,left).
tolmara(symbol,predicate,rp,1,right).
tolmara(left_formula).
fof(l1,axiom,![X]: r(X,g(X))).
tolmara(end_formula).
tolmara(right_formula).
fof(r1,axiom,![X,Y]: (r(X,Y) => rp(Y))).
fof(r2,axiom,![X]: ~rp(X)).
tolmara(end_formula).

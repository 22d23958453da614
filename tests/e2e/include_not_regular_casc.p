% An include of a directory (here the root) is refused before anything is
% read from it: read as an empty file, the axioms would be lost unseen.
include('/').
fof(c,conjecture,p).

% A distinct object is no unit name: the refusal shows it with its quotes.
include('include_parse_error.ax',["1"]).
fof(y,axiom,q).

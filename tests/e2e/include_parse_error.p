include('include_parse_error.ax').
fof(c,conjecture,p).

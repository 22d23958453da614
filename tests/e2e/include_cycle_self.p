% The file includes itself.
include('include_cycle_self.p').
fof(a,axiom,p).

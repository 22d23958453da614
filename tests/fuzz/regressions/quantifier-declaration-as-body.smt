(benchmark b :extrasorts (S) :formula (forall (?x S)))

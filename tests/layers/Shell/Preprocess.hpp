// A header of the layer check's fixture: the run side's preprocessing, which Kernel may not include.

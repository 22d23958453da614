(benchmark x :extrafuns ((h (Array Real Int))) :formula t6)

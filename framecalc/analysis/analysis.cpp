// Loads and frame analysis: the solver.

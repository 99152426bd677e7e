"""The surroundings in which the end-to-end tests, the demo and the benchmark run the program."""

// InstallHooks: the one start-up step that wires every hook through which a lower folder calls a
// higher one (and the few calls within a folder that go through a replaceable pointer): the
// calculations a product or metallurgy choice reruns and the windows it repaints, the graph
// windows' previews and analysis copy, the plant dialogs' PRINT and COPY, the multi-mix
// previews and printouts, the one-page report's graph, the recalculation of a workspace's
// waters, the quit-time save, the menu state after a refresh and the shell's start-up steps.
#pragma once

// Sets every hook. Defined in shell/, above every folder it wires; declared here so that every
// program that runs the application (the program itself, the tests, the benchmarks and the fuzz
// harnesses) reaches it without including shell/. The program's start and the test programs'
// set-up call it once, before any window exists; calling it again sets the same values.
void InstallHooks();

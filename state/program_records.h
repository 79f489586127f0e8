// Putting every program record back to its start-up value, as the program found it when it
// started: what a test starts from, whatever ran before it.
#pragma once

// The records of state/ and of the subsystems' own headers back to their start-up values (the
// report text buffer's block freed first), then the engine's (ResetEngineRecords). The hooks
// that InstallHooks() set stay set; windows, files and desktop resources are left as they are.
void ResetProgramRecords();

// Putting every program record back to its start-up value, as the program found it when it
// started: what a test starts from, whatever ran before it.
#pragma once

// Every record of the program's folders that a StartValues line names back to its start-up
// value (the report text buffer's block freed first), then the engine's (ResetEngineRecords).
// The records left out say why above their definitions ("// Not reset:"): the hooks that
// InstallHooks() sets stay set; windows, files and desktop resources are left as they are.
void ResetProgramRecords();

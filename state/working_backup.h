// The backup of the working analysis: a window that evaluates or copies another water (a column
// of a profile page, a bar of a graph) saves the working records first and puts them back after,
// so the water the user entered is what the other pages keep showing.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// One saved copy; a second save overwrites the first. The head of the working analysis (sample
// number, dates, time) is not part of it.
struct WorkingBackupRecord {
    float working[IonSlot::Count];
    float base[IonSlot::Count];
    SampleTexts texts;
    ResultVector results;
};
// Written by: state scenarios graphs pages
extern WorkingBackupRecord WorkingBackup;

// The records each function below writes: a call counts as a write by the calling folder.
// Move SaveWorkingAnalysis writes WorkingBackup
// Move RestoreWorkingAnalysis writes WorkingAnalysis BaseAnalysis WorkingSampleTexts EngineResults

// The working analysis values, the base analysis, the working sample texts and the live
// ResultVector into the backup, and back. A save while a backup is held is refused (false) and
// keeps the first copy; a restore puts the held copy back and releases it, and without a held
// copy changes nothing (false).
bool SaveWorkingAnalysis();
bool RestoreWorkingAnalysis();
// True between a save and its restore.
bool WorkingBackupHeld();

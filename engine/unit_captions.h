// The captions of the unit choices as the units dialog shows them, with the caption control of
// each UnitField, and the captions of the AlkalinityForm rows. Texts are Windows-1252 bytes
// (degree sign 0xB0).
#pragma once

// The caption of choice `choice` of field 0..26, or null when the field has no such choice
// (fields 11 and 12 take theirs from AlkalinityCaption).
const char* UnitChoiceCaption(int field, int choice);
// The number of choices with a caption (0 for fields 11 and 12).
int UnitChoiceCount(int field);
// The dialog control that shows the field's caption, or 0 for fields without one.
int UnitCaptionControl(int field);
// The caption of the M (pRow false) or P (pRow true) alkalinity row for AlkalinityForm 1..7, or
// null for another form.
const char* AlkalinityCaption(int form, bool pRow);

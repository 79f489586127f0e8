// The printed system data: one page with the schematic of a cooling tower (kind 101) or a
// once-through system (kind 100) and the plant's values around it; for a tower also its balance
// at the entered cycles. Printing only reads: the page computes the balance
// into a record of its own, so TowerBalance and the residence time stay as they were.
#pragma once

#include <cstdint>
#include <string>

// The captions of the volume unit (UnitField 22) and the flow unit (UnitField 21), copied over
// text (which must hold 16 characters); any unknown choice gives " Gals" and "(gpm)".
void VolumeUnitCaption(char* text);
void FlowUnitCaption(char* text);
std::string VolumeUnitText();
std::string FlowUnitText();

// 101 the cooling-tower page, 100 the once-through page; honours PrintJobMode.
void PrintSystemSpecs(std::int16_t kind);

// The text of the tower's cycles: "%5.3f" below 2, "%5.2f" below 10, "%5.1f" below 100, "%6.1f"
// below 1000, "%6.0f" from 1000 on.
std::string CyclesText(float cycles);

// The what-if scenario dialog "Once Through 'What-if' Scenarios": its templates and control ids.
#pragma once

#include "platform/dialog_template.h"

// The same controls at the same places in all three; 69 "MS Sans Serif" 10 point, 70 "Small
// Fonts" 7 point, and a 12 point variant that no command opens.
inline constexpr int kDialogWhatIf = 69;
inline constexpr int kDialogWhatIfSmall = 70;
inline constexpr int kDialogWhatIfLarge = 1600; // IDD_TEMPER_1600

namespace WhatIfId {
// pH and temperature ranges.
constexpr int LowPh = 1073;
constexpr int HighPh = 1070;
constexpr int EvaluationPh = 1071;
constexpr int LowTemperature = 1074;
constexpr int HighTemperature = 1072;
constexpr int EvaluationTemperature = 1075;
// One-page summary pH and temperature: source input, evaluation values.
constexpr int OnePageSource = 4440;
constexpr int OnePageEvaluation = 4441;
// Acids.
constexpr int AcidSulfuric = 1076;
constexpr int AcidHydrochloric = 1077;
constexpr int AcidNitric = 1079;
constexpr int AcidCarbonDioxide = 1078;
constexpr int AcidNone = 1189;
// Alkalies.
constexpr int AlkaliCausticSoda = 1080;
constexpr int AlkaliCausticPotash = 1081;
constexpr int AlkaliSodaAsh = 1082;
constexpr int AlkaliBicarbonate = 1083;
constexpr int AlkaliLime = 1084;
constexpr int AlkaliLimestone = 1085;
constexpr int AlkaliNone = 1190;
// Targets.
constexpr int PhTarget = 1086;
constexpr int IndexKindScroll = 1098;
constexpr int IndexKindName = 1097;
constexpr int IndexTarget = 1088;
constexpr int DicTarget = 1091;
// pH prediction method.
constexpr int MethodDefault = 1092;
constexpr int MethodUser = 1093;
constexpr int MethodTranslate = 1094;
constexpr int MethodCaplan = 1095;
// One-page summary graphs: the caption edits beside "Graph 1" to "Graph 4" and their buttons.
constexpr int GraphCaption1 = 4297;
constexpr int GraphCaption2 = 4298;
constexpr int GraphCaption3 = 4299;
constexpr int GraphCaption4 = 4300;
constexpr int GraphButton1 = 4313;
constexpr int GraphButton2 = 4314;
constexpr int GraphButton3 = 4315;
constexpr int GraphButton4 = 4316;
constexpr int MakeDefault = 4317;
} // namespace WhatIfId

const DialogTemplate& WhatIfTemplate();
const DialogTemplate& WhatIfSmallTemplate();
const DialogTemplate& WhatIfLargeTemplate();

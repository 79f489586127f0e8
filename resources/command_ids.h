// The main command ids: menu 10's items and the toolbar buttons send them with WM_COMMAND.
#pragma once

// FILES
inline constexpr int kCmdAbout = 11;
inline constexpr int kCmdNew = 221;
inline constexpr int kCmdOpen = 222;
inline constexpr int kCmdSave = 223;
inline constexpr int kCmdSaveAs = 224;
inline constexpr int kCmdPrinterSetup = 225;
inline constexpr int kCmdWhatsStored = 226;
inline constexpr int kCmdQuit = 227;
// INPUT CHEMISTRY
inline constexpr int kCmdSourceWater = 232;
inline constexpr int kCmdWaterOne = 333;
inline constexpr int kCmdWaterTwo = 334;
inline constexpr int kCmdMixInput = 344;
inline constexpr int kCmdPhCurve = 235;
// WHAT-IF
inline constexpr int kCmdOnePagePh = 4305;
inline constexpr int kCmdOnePageTemperature = 4306;
inline constexpr int kCmdVaryTemperature = 251;
inline constexpr int kCmdGraphTemperature = 252;
inline constexpr int kCmdVaryPh = 253;
inline constexpr int kCmdGraphPh = 254;
inline constexpr int kCmd3DProfile = 255;
inline constexpr int kCmdPhTarget = 257;
inline constexpr int kCmdDicTarget = 258;
inline constexpr int kCmdIndexTarget = 259;
inline constexpr int kCmdWhatIfParameters = 256;
inline constexpr int kCmdBlend = 355;
inline constexpr int kCmdBlend2DGraph = 264;
inline constexpr int kCmdBlend3DTemperaturePh = 357;
inline constexpr int kCmdBlend3DTemperaturePercent = 361;
inline constexpr int kCmdBlend3DPhPercent = 362;
inline constexpr int kCmdBlendParameters = 363;
inline constexpr int kCmdMix = 345;
// REPORTS
inline constexpr int kCmdPrintSource = 271;
inline constexpr int kCmdPrintTemperatureImpact = 273;
inline constexpr int kCmdPrintPhImpact = 274;
inline constexpr int kCmdPrintAtPhTarget = 275;
inline constexpr int kCmdPrintAtDicTarget = 277;
inline constexpr int kCmdPrintAtIndexTarget = 278;
// MODELS and the toolbar-only product commands
inline constexpr int kCmdProduct = 280;
inline constexpr int kCmdMetal = 281;
inline constexpr int kCmdProductOne = 284;
inline constexpr int kCmdProductTwo = 285;
inline constexpr int kCmdMetalOne = 286;
inline constexpr int kCmdMetalTwo = 287;
inline constexpr int kCmdInputProduct = 288;
// PREFERENCES
inline constexpr int kCmdChooseGraphs = 401;
inline constexpr int kCmdInputUnits = 402;
inline constexpr int kCmdPrintMode = 403;
inline constexpr int kCmd3DGraphTypes = 404;
inline constexpr int kCmdCarbonateCalcs = 406;
inline constexpr int kCmdConstantValues = 407;
inline constexpr int kCmdOutputSize = 408;
inline constexpr int kCmdOutputWindows = 552;     // the once-through windows dialog
inline constexpr int kCmdNullDisplayOption = 554; // no menu item: does nothing
inline constexpr int kCmdChooseIons = 556;
inline constexpr int kCmdChooseScales = 557;
inline constexpr int kCmdToolbarOptions = 558;
inline constexpr int kCmdExpandToolbar = 559;
// HELP
inline constexpr int kCmdTechnicalManual = 497;
inline constexpr int kCmdProgramUsage = 498;
inline constexpr int kCmdOrdering = 499;

// The id of the inactive group headings of menu 10; never dispatched.
inline constexpr int kCmdGroupHeading = 65535;

// The commands of the result pages' class menus (12, 13 and 18), of the one-page window's menu 96
// and of the graph windows' menus.
namespace PageCommand {
inline constexpr int CmdPrint = 220;
inline constexpr int CmdClose = 227;
inline constexpr int CmdPrintAll = 228;
inline constexpr int CmdAlkAsPM = 418;
inline constexpr int CmdAlkAsHco3Co3 = 419;
inline constexpr int CmdCloseAllPages = 420;
inline constexpr int CmdCopy = 430;
inline constexpr int CmdCopyAll = 438;
inline constexpr int CmdCopyRtf = 443;
inline constexpr int CmdCopyAllRtf = 444;
inline constexpr int CmdSaveRtf = 445;
inline constexpr int CmdSaveAllRtf = 446;
inline constexpr int CmdChangeRange = 460;
// "&NEW TREATMENT" and "&NEW METALLURGY": a product or metallurgy for slot one or two.
inline constexpr int CmdNewProductOne = 481;
inline constexpr int CmdNewProductTwo = 482;
inline constexpr int CmdNewMetalOne = 483;
inline constexpr int CmdNewMetalTwo = 484;
// A product or metallurgy choice without a slot; no menu item sends them.
inline constexpr int CmdPickProduct = 441;
inline constexpr int CmdPickMetal = 442;
// Menu 96 of the one-page window. Its profile switches carry the ids of the main window's Vary
// commands; 421 and 447 are sent by no menu item.
inline constexpr int CmdProfileT = kCmdVaryTemperature;
inline constexpr int CmdProfilePh = kCmdVaryPh;
inline constexpr int CmdCloseOnePage = 421;
inline constexpr int CmdCopyPortrait = 447;
// "GRAPH 1" to "GRAPH 4"; CmdGraph5 and CmdGraph6 (entries 4 and 5) have no menu item.
inline constexpr int CmdGraph1 = 4291;
inline constexpr int CmdGraph2 = 4292;
inline constexpr int CmdGraph3 = 4293;
inline constexpr int CmdGraph4 = 4294;
inline constexpr int CmdGraph5 = 4295;
inline constexpr int CmdGraph6 = 4296;
} // namespace PageCommand

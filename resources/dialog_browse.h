// Dialog templates 30 "WORK FILE BROWSE & DELETE", 42 (raw-data files) and 43 (raw-material
// files): a path box, the file list, the directory text, the preview fields and LOAD, DELETE and
// Cancel.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogBrowseWorkFiles = 30;
inline constexpr int kDialogBrowseRawData = 42;
inline constexpr int kDialogBrowseRawMaterials = 43;

// Control ids shared by the three dialogs.
inline constexpr int kBrowseDelete = 1900;
inline constexpr int kBrowseLoad = 1901;
inline constexpr int kBrowseList = 1912;
inline constexpr int kBrowsePath = 1914;
inline constexpr int kBrowseDirectory = 1915;
// Preview fields of dialog 30.
inline constexpr int kBrowseDate = 1235;
inline constexpr int kBrowseTime = 1001;
inline constexpr int kBrowseId = 1002; // also the raw material's kind in dialog 43
inline constexpr int kBrowseLine1 = 1905;
inline constexpr int kBrowseLine3 = 1906;
inline constexpr int kBrowseLine2 = 1907;
inline constexpr int kBrowseLine4 = 1908;
inline constexpr int kBrowseSystemType = 1909;
inline constexpr int kBrowseVersion = 1910;
// Display fields of dialogs 42 and 43.
inline constexpr int kBrowseText1 = 1840;
inline constexpr int kBrowseText2 = 1841;
inline constexpr int kBrowseText3 = 1842;
inline constexpr int kBrowseRawFile = 1512;

const DialogTemplate& BrowseWorkFilesTemplate();
const DialogTemplate& BrowseRawDataTemplate();
const DialogTemplate& BrowseRawMaterialsTemplate();

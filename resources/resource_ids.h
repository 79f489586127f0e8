// Numbers of the program's resources: menus, dialog templates and bitmaps.
#pragma once

// Menus.
inline constexpr int kMenuMain = 10;

// Dialog templates.
inline constexpr int kDialogAbout = 20;

// Background pictures of the main window, by the screen size each was drawn for.
inline constexpr int kBitmapBackground1920x1200 = 352;
inline constexpr int kBitmapBackground1680x1050 = 353;
inline constexpr int kBitmapBackground1600x1200 = 354;
inline constexpr int kBitmapBackground1280x800 = 355;
inline constexpr int kBitmapBackground1280x1024 = 356;
inline constexpr int kBitmapBackground1024x768 = 357;
inline constexpr int kBitmapBackground800x600 = 358;
inline constexpr int kBitmapBackground640x480 = 359;

// The About box logo, 750 x 900.
inline constexpr int kBitmapAboutLogo = 67;

// Toolbar image strips: normal and disabled, by icon size.
inline constexpr int kBitmapToolbar64 = 107;
inline constexpr int kBitmapToolbar64Disabled = 108;
inline constexpr int kBitmapToolbar48 = 109;
inline constexpr int kBitmapToolbar48Disabled = 110;
inline constexpr int kBitmapToolbar32 = 111;
inline constexpr int kBitmapToolbar32Disabled = 112;
inline constexpr int kBitmapToolbar24 = 113;
inline constexpr int kBitmapToolbar24Disabled = 114;

// String ids of the window class names and the main window's title.
inline constexpr unsigned kStringMainClass = 170;
inline constexpr unsigned kStringMainTitle = 171;
inline constexpr unsigned kString3DGraphClass = 180;
inline constexpr unsigned kString2DGraphClass = 181;

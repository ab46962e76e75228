/*
 * Describes every main-window control as an X-macro table: each row hands tab, name, kind, event,
 * geometry, text, font size and bold to whatever macro X is supplied, so one list yields both the
 * control rows in winMain.cpp and any other per-control expansion. Labels sit 20 pixels above the
 * combo or field they name, and each label-and-combo pair takes 38 pixels down (lblFace at y 42,
 * cmbFace at 62, lblHairStyle at 100). The left column is at x 20 and the right at x 640. The
 * three push buttons share the bottom line at y 710. A separate table lists the menu-item
 * accessors by name and kind; winMain binds handlers to three of them by the same names.
 */
#pragma once

// The main window's 62 controls, one row each in tab order (see platform/ControlTable.h):
// X(tab, name, Kind, Event, left, top, width, height, text or caption, font size (0 = default), bold).
// Every control is anchored left and top only. The note under the custom-accessories field is 500 wide, so its one
// line is not cut off in the default font; the space is free up to the buttons at x 556. The three groups are made
// by _CreateControls0, _CreateControls1 and _CreateControls2.
#define VESMIRA_MAIN_CONTROLS_0(X)                                                                                     \
    X(0, lblSectionStyle, Label, None, 20, 12, 200, 20, u"Style", 14, true)                                            \
    X(1, lblStyle, Label, None, 20, 42, 280, 20, u"Preset or custom style", 0, false)                                  \
    X(2, cmbStyle, ComboBox, None, 20, 62, 300, 26, u"", 0, false)                                                     \
    X(3, lblSectionIdentity, Label, None, 20, 98, 200, 20, u"Identity", 14, true)                                      \
    X(4, lblRace, Label, None, 20, 128, 120, 20, u"Race", 0, false)                                                    \
    X(5, cmbRace, ComboBox, None, 20, 148, 300, 26, u"", 0, false)                                                     \
    X(6, lblGender, Label, None, 20, 186, 120, 20, u"Gender", 0, false)                                                \
    X(7, cmbGender, ComboBox, None, 20, 206, 300, 26, u"", 0, false)                                                   \
    X(8, lblAge, Label, None, 20, 244, 120, 20, u"Age", 0, false)                                                      \
    X(9, cmbAge, ComboBox, None, 20, 264, 300, 26, u"", 0, false)                                                      \
    X(10, lblSectionProfession, Label, None, 20, 302, 220, 20, u"Profession / Class", 14, true)                        \
    X(11, lblProfession, Label, None, 20, 332, 300, 20, u"Profession or character class", 0, false)                    \
    X(12, cmbProfession, ComboBox, None, 20, 352, 300, 26, u"", 0, false)                                              \
    X(13, lblSectionAccessories, Label, None, 20, 390, 200, 20, u"Accessories", 14, true)                              \
    X(14, lblAccessoryPreset, Label, None, 20, 420, 340, 20, u"Select up to three preset accessories", 0, false)       \
    X(15, chkSpectacles, CheckBox, None, 20, 446, 120, 20, u"Spectacles", 0, false)                                    \
    X(16, chkSunglasses, CheckBox, None, 160, 446, 140, 20, u"Sunglasses", 0, false)                                   \
    X(17, chkEarrings, CheckBox, None, 300, 446, 120, 20, u"Earrings", 0, false)                                       \
    X(18, chkNecklace, CheckBox, None, 20, 470, 120, 20, u"Necklace", 0, false)                                        \
    X(19, chkBracelet, CheckBox, None, 160, 470, 120, 20, u"Bracelet", 0, false)                                       \
    X(20, chkRing, CheckBox, None, 300, 470, 120, 20, u"Ring", 0, false)                                               \
    X(21, chkWatch, CheckBox, None, 20, 494, 120, 20, u"Watch", 0, false)                                              \
    X(22, chkBackpack, CheckBox, None, 160, 494, 120, 20, u"Backpack", 0, false)                                       \
    X(23, chkBelt, CheckBox, None, 300, 494, 120, 20, u"Belt", 0, false)                                               \
    X(24, chkGloves, CheckBox, None, 20, 518, 120, 20, u"Gloves", 0, false)                                            \
    X(25, chkScarf, CheckBox, None, 160, 518, 120, 20, u"Scarf", 0, false)                                             \
    X(26, chkPiercings, CheckBox, None, 300, 518, 120, 20, u"Piercings", 0, false)                                     \
    X(27, chkHeadphones, CheckBox, None, 20, 542, 120, 20, u"Headphones", 0, false)                                    \
    X(28, chkMask, CheckBox, None, 160, 542, 120, 20, u"Mask", 0, false)                                               \
    X(29, lblAccessoriesCustom, Label, None, 20, 632, 200, 20, u"Custom accessories", 0, false)

// Tabs 30 to 59 hold the custom-accessories field and its note, then the whole right column (face,
// hair, eyes, poses, attire, footwear, negative prompt). Environment and Rendering sit back at y
// 582 to 628 across the left side, just under the last checkbox row (chkMask ends at y 562) and
// above the custom-accessories label at 632. cmbRendering spans x 360 to 610, which keeps it clear
// of the right column at 640. btnGenerate is the first row here with a Pressed event, which pairs
// with winMain::btnGenerate_Pressed through VESMIRA_BINDING.
#define VESMIRA_MAIN_CONTROLS_1(X)                                                                                     \
    X(30, txtAccessoriesCustom, TextField, None, 20, 654, 320, 26, u"", 0, false)                                      \
    X(31, lblAccessoriesNote, Label, None, 20, 684, 500, 30,                                                           \
      u"Enter comma-separated items. Only the first three selections are used.", 0, false)                             \
    X(32, lblSectionFace, Label, None, 640, 12, 200, 20, u"Face & Hair", 14, true)                                     \
    X(33, lblFace, Label, None, 640, 42, 200, 20, u"Face expression", 0, false)                                        \
    X(34, cmbFace, ComboBox, None, 640, 62, 300, 26, u"", 0, false)                                                    \
    X(35, lblHairStyle, Label, None, 640, 100, 200, 20, u"Hair style", 0, false)                                       \
    X(36, cmbHairStyle, ComboBox, None, 640, 120, 300, 26, u"", 0, false)                                              \
    X(37, lblHairColor, Label, None, 640, 158, 200, 20, u"Hair color", 0, false)                                       \
    X(38, cmbHairColor, ComboBox, None, 640, 178, 300, 26, u"", 0, false)                                              \
    X(39, lblEyeColor, Label, None, 640, 216, 200, 20, u"Eye color", 0, false)                                         \
    X(40, cmbEyeColor, ComboBox, None, 640, 236, 300, 26, u"", 0, false)                                               \
    X(41, lblSectionBody, Label, None, 640, 272, 200, 20, u"Body & Hands", 14, true)                                   \
    X(42, lblBodyPose, Label, None, 640, 302, 200, 20, u"Body pose", 0, false)                                         \
    X(43, cmbBodyPose, ComboBox, None, 640, 322, 300, 26, u"", 0, false)                                               \
    X(44, lblHandPose, Label, None, 640, 360, 200, 20, u"Hand pose", 0, false)                                         \
    X(45, cmbHandPose, ComboBox, None, 640, 380, 300, 26, u"", 0, false)                                               \
    X(46, lblSectionAttire, Label, None, 640, 416, 200, 20, u"Attire", 14, true)                                       \
    X(47, lblAttireGeneral, Label, None, 640, 446, 200, 20, u"Base outfit", 0, false)                                  \
    X(48, cmbAttireGeneral, ComboBox, None, 640, 466, 300, 26, u"", 0, false)                                          \
    X(49, lblAttireHead, Label, None, 640, 504, 200, 20, u"Head outfit", 0, false)                                     \
    X(50, cmbAttireHead, ComboBox, None, 640, 524, 300, 26, u"", 0, false)                                             \
    X(51, lblFootwear, Label, None, 640, 562, 200, 20, u"Footwear", 0, false)                                          \
    X(52, cmbFootwear, ComboBox, None, 640, 582, 300, 26, u"", 0, false)                                               \
    X(53, lblEnvironment, Label, None, 20, 582, 200, 20, u"Environment", 0, false)                                     \
    X(54, cmbEnvironment, ComboBox, None, 20, 602, 300, 26, u"", 0, false)                                             \
    X(55, lblRendering, Label, None, 360, 582, 200, 20, u"Rendering", 0, false)                                        \
    X(56, cmbRendering, ComboBox, None, 360, 602, 250, 26, u"", 0, false)                                              \
    X(57, lblNegative, Label, None, 640, 620, 200, 20, u"Negative prompt", 0, false)                                   \
    X(58, cmbNegative, ComboBox, None, 640, 640, 300, 26, u"", 0, false)                                               \
    X(59, btnGenerate, PushButton, Pressed, 556, 710, 120, 30, u"Generate", 14, true)

// Tabs 60 and 61 finish the button row. Each button is 120 wide with a 12-pixel gap: 556 + 120 +
// 12 = 688 and 688 + 120 + 12 = 820. The last button ends at x 940, the same right edge as the
// 300-wide right-column combos at x 640. Both bind Pressed to the matching winMain method.
#define VESMIRA_MAIN_CONTROLS_2(X)                                                                                     \
    X(60, btnSavePreset, PushButton, Pressed, 688, 710, 120, 30, u"Save Preset", 14, true)                             \
    X(61, btnLoadPreset, PushButton, Pressed, 820, 710, 120, 30, u"Load Preset", 14, true)

// The full table is the three groups in order, so an X applied here sees every row with tab
// numbers running 0 to 61. A new row needs its tab number in that sequence and must go into the
// group whose _CreateControlsN should build it; only winMain's three group calls decide which rows
// are created.
#define VESMIRA_MAIN_CONTROLS(X) VESMIRA_MAIN_CONTROLS_0(X) VESMIRA_MAIN_CONTROLS_1(X) VESMIRA_MAIN_CONTROLS_2(X)

// The menu-item accessors: X(name, kind).
#define VESMIRA_MAIN_MENU_ITEMS(X)                                                                                     \
    X(HelpMenu, QAction)                                                                                               \
    X(HelpLicenseAgreement, QAction)                                                                                   \
    X(HelpAbout, QAction)                                                                                              \
    X(EditMenu, QAction)                                                                                               \
    X(EditSelectAll, QAction)                                                                                          \
    X(EditSeparator2, QAction)                                                                                         \
    X(EditClear, QAction)                                                                                              \
    X(EditPaste, QAction)                                                                                              \
    X(EditCopy, QAction)                                                                                               \
    X(EditCut, QAction)                                                                                                \
    X(EditSeparator1, QAction)                                                                                         \
    X(EditUndo, QAction)                                                                                               \
    X(FileMenu, QAction)                                                                                               \
    X(FileQuit, QuitMenuItem)

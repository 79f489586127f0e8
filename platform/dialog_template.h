// Dialog templates as data. A template gives the dialog's number, caption, font, placement and
// size in dialog units, its window style and its controls in tab order (class, id, text,
// rectangle in dialog units, style). Size variants of one dialog are separate templates with the
// same control ids (usually sharing one control table); the program picks the number with
// ChooseTemplateByWidth or ChooseTemplateByHeight. Templates are registered once at start-up and
// found by number by DialogBoxParamA and CreateDialogParamA.
#pragma once

#include "platform/types.h"

#include <span>

// One control of a template. id -1 means "no id" (a label that the code never addresses).
struct DialogItemTemplate {
    const char* className; // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR",
                           // or a class the program registered ("w_static", "CALENDAR")
    const char* text;      // Windows-1252; null or "" for none
    int id;
    short x, y, cx, cy; // dialog units
    DWORD style;        // WS_ and the class's own style bits
    DWORD exStyle = 0;
};

struct DialogTemplate {
    int number;
    const char* caption;
    int fontPoints;       // 0: the default dialog font
    const char* fontFace; // mapped through the layer's face-name table
    short x, y, cx, cy;   // dialog units; x, y relative to the owner (DS_CENTER centres)
    DWORD style;
    std::span<const DialogItemTemplate> items; // in tab order
};

// Makes a template findable by its number; a later registration of the same number replaces it.
// The template must live as long as the program (static data).
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
// Null when no template has that number.
const DialogTemplate* FindDialogTemplate(int number);

// The three width variants: up to 640 pixels, up to 800 pixels, wider.
int ChooseTemplateByWidth(int screenWidth, int upTo640, int upTo800, int wider);
// The three height variants: below 800 pixels, up to 1000 pixels, higher.
int ChooseTemplateByHeight(int height, int below800, int upTo1000, int higher);

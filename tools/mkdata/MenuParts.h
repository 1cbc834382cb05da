#pragma once
// The pieces of the menus' content; addMenuArt runs them all.
#include "Content.h"

namespace menuart {

void addMenuFont(ContentSink& sink);          // "mui/font.tga"
void addControlPictures(ContentSink& sink);   // buttons, check boxes, thumb, edit box
void addBackgrounds(ContentSink& sink);       // window and dialog backgrounds, lock, intro
void addMenuSprites(ContentSink& sink);       // dragons and the pointer
void addLayouts(ContentSink& sink);           // layout files and "mui/resourses.txt"
void addHelpPages(ContentSink& sink);         // "mui/help.xml" and its pictures

}  // namespace menuart

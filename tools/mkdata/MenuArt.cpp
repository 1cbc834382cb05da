// The content of the menus: font, control pictures, backgrounds, sprites,
// layouts and help pages.
#include "Art.h"
#include "MenuParts.h"

void addMenuArt(ContentSink& sink)
{
    menuart::addMenuFont(sink);
    menuart::addControlPictures(sink);
    menuart::addBackgrounds(sink);
    menuart::addMenuSprites(sink);
    menuart::addLayouts(sink);
    menuart::addHelpPages(sink);
}

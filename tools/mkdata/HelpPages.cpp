#include "MenuParts.h"
namespace menuart {
void addHelpPages(ContentSink&) {}
}

// The game's sound effects and music, synthesised and composed here.
#include "Content.h"
#include "SoundEffects.h"
#include "Tunes.h"
#include "media/xm/XmWriter.h"

void addAudioContent(ContentSink& sink)
{
    for (auto& [name, bytes] : makeSoundEffects())
        sink.add(name, std::move(bytes), false);
    for (const auto& [name, song] : composeTunes())
        sink.add(name, XmWriter::write(song), false);
}

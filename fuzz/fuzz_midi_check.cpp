// The MIDI check on any bytes: it reads nothing outside them and always comes to a
// verdict, and a standard MIDI file that it lets through ends exactly where its
// last chunk ends, so that the same file one byte shorter is held back.
#include "FuzzSupport.h"

#include "core/MidiCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    const QByteArray input = fuzz::bytes(data, size);
    const MidiStructure verdict = midiStructure(input);
    if (verdict == MidiStructure::Sound && input.startsWith("MThd"))
        fuzz::require(midiStructure(input.chopped(1)) == MidiStructure::Broken, "a file cut short is held back");
    if (!input.startsWith("MThd") && !input.startsWith("RIFF") && !input.startsWith("ID3"))
        fuzz::require(verdict == MidiStructure::NotMidi, "only what begins like a MIDI file is one");
    return 0;
}
